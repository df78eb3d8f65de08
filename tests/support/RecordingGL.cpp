#include "tests/support/RecordingGL.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

struct Recorder {
    std::vector<RecordingGL::Call> calls;
    float pointRange[2] = {1.0f, 64.0f};
    float lineRange[2] = {1.0f, 10.0f};
};

Recorder& recorder() {
    static Recorder r;
    return r;
}

}  // namespace

void RecordingGL::clear() {
    recorder().calls.clear();
}

const std::vector<RecordingGL::Call>& RecordingGL::calls() {
    return recorder().calls;
}

std::size_t RecordingGL::emptyPairs() {
    std::size_t empty = 0;
    bool vertexSinceBegin = false;
    for (const Call& c : recorder().calls) {
        if (c.is("glBegin")) vertexSinceBegin = false;
        if (c.is("glVertex3dv")) vertexSinceBegin = true;
        if (c.is("glEnd") && !vertexSinceBegin) ++empty;
    }
    return empty;
}

void RecordingGL::setPointSizeRange(float lo, float hi) {
    recorder().pointRange[0] = lo;
    recorder().pointRange[1] = hi;
}

void RecordingGL::setLineWidthRange(float lo, float hi) {
    recorder().lineRange[0] = lo;
    recorder().lineRange[1] = hi;
}

void RecordingGL::record(std::string_view name, std::initializer_list<double> args) {
    Call c;
    c.name = name;
    c.argCount = std::min(args.size(), c.args.size());
    std::copy_n(args.begin(), c.argCount, c.args.begin());
    recorder().calls.push_back(c);
}

void RecordingGL::pointSizeRange(float out[2]) {
    out[0] = recorder().pointRange[0];
    out[1] = recorder().pointRange[1];
}

void RecordingGL::lineWidthRange(float out[2]) {
    out[0] = recorder().lineRange[0];
    out[1] = recorder().lineRange[1];
}

// The entry points, with the C linkage and signatures of <GL/gl.h>.
extern "C" {

void glPushAttrib(GLbitfield mask) {
    RecordingGL::record("glPushAttrib", {double(mask)});
}
void glPopAttrib() {
    RecordingGL::record("glPopAttrib", {});
}
void glDepthFunc(GLenum func) {
    RecordingGL::record("glDepthFunc", {double(func)});
}
void glEnable(GLenum cap) {
    RecordingGL::record("glEnable", {double(cap)});
}
void glDisable(GLenum cap) {
    RecordingGL::record("glDisable", {double(cap)});
}
void glPolygonOffset(GLfloat factor, GLfloat units) {
    RecordingGL::record("glPolygonOffset", {factor, units});
}
void glCullFace(GLenum mode) {
    RecordingGL::record("glCullFace", {double(mode)});
}
void glFrontFace(GLenum mode) {
    RecordingGL::record("glFrontFace", {double(mode)});
}
void glColorMaterial(GLenum face, GLenum mode) {
    RecordingGL::record("glColorMaterial", {double(face), double(mode)});
}
void glShadeModel(GLenum mode) {
    RecordingGL::record("glShadeModel", {double(mode)});
}
void glLineWidth(GLfloat width) {
    RecordingGL::record("glLineWidth", {width});
}
void glPointSize(GLfloat size) {
    RecordingGL::record("glPointSize", {size});
}
void glColor3fv(const GLfloat* v) {
    RecordingGL::record("glColor3fv", {v[0], v[1], v[2]});
}
void glColor3d(GLdouble r, GLdouble g, GLdouble b) {
    RecordingGL::record("glColor3d", {r, g, b});
}
void glNormal3dv(const GLdouble* v) {
    RecordingGL::record("glNormal3dv", {v[0], v[1], v[2]});
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    RecordingGL::record("glNormal3f", {x, y, z});
}
void glBegin(GLenum mode) {
    RecordingGL::record("glBegin", {double(mode)});
}
void glVertex3dv(const GLdouble* v) {
    RecordingGL::record("glVertex3dv", {v[0], v[1], v[2]});
}
void glEnd() {
    RecordingGL::record("glEnd", {});
}

void glGetFloatv(GLenum pname, GLfloat* params) {
    RecordingGL::record("glGetFloatv", {double(pname)});
    if (pname == GL_POINT_SIZE_RANGE) {
        RecordingGL::pointSizeRange(params);
    } else if (pname == GL_LINE_WIDTH_RANGE) {
        RecordingGL::lineWidthRange(params);
    } else {
        params[0] = 0.0f;
    }
}

}  // extern "C"
