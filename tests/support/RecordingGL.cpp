/*
 * Defines the GL entry points the drawing uses, with C linkage, so calls land here. Each one logs
 * its name and arguments into one process-wide Recorder and keeps the little GL state the tests
 * read back: the current colour and normal, the client arrays, the point and line ranges and the
 * version string. Array draws are expanded into DrawnPrimitive vertices when they are called, by
 * reading the client arrays, so a test sees what the arrays held at that moment. Tests set ranges
 * or version, call clear between cases, then inspect calls, drawn and emptyPairs.
 */
#include "tests/support/RecordingGL.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// One client array as the glXPointer calls set it; on follows glEnableClientState and
// glDisableClientState.
struct ClientArray {
    bool on = false;
    int size = 3;
    unsigned type = GL_FLOAT;
    int stride = 0;
    const void* data = nullptr;

    // Component c of element i, as float.
    float at(int i, int c) const {
        // Only GL_DOUBLE is read as double; any other type is read as float. Stride 0 means
        // packed: with three doubles a step is 24 bytes, so element 2, component 1 starts at byte
        // 48 + 8 = 56.
        const std::size_t elem = type == GL_DOUBLE ? sizeof(double) : sizeof(float);
        const std::size_t step = stride ? std::size_t(stride) : elem * std::size_t(size);
        const char* p = static_cast<const char*>(data) + step * std::size_t(i) + elem * c;
        if (type == GL_DOUBLE) {
            // memcpy reads from any byte offset a stride can give.
            double d;
            std::memcpy(&d, p, sizeof d);
            return float(d);
        }
        float f;
        std::memcpy(&f, p, sizeof f);
        return f;
    }
};

struct Recorder {
    std::vector<RecordingGL::Call> calls;
    std::vector<RecordingGL::DrawnPrimitive> drawn;
    // What glGetFloatv answers until a test sets other ranges.
    float pointRange[2] = {1.0f, 64.0f};
    float lineRange[2] = {1.0f, 10.0f};
    // Returned for GL_VERSION. setVersion keeps the pointer it is given, so that string must
    // outlive its use.
    const char* version = "1.1";
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // GL's initial current values
    float normal[3] = {0.0f, 0.0f, 1.0f};
    ClientArray vertexArray, colourArray, normalArray;

    // Null for any other array name, which clientState ignores.
    ClientArray* array(unsigned name) {
        switch (name) {
            case GL_VERTEX_ARRAY:
                return &vertexArray;
            case GL_COLOR_ARRAY:
                return &colourArray;
            case GL_NORMAL_ARRAY:
                return &normalArray;
            default:
                return nullptr;
        }
    }
};

// A function-local static: one recorder for the whole process, made on first use.
Recorder& recorder() {
    static Recorder r;
    return r;
}

}  // namespace

void RecordingGL::clear() {
    recorder().calls.clear();
    recorder().drawn.clear();
}

const std::vector<RecordingGL::DrawnPrimitive>& RecordingGL::drawn() {
    return recorder().drawn;
}

void RecordingGL::setVersion(const char* version) {
    recorder().version = version;
}

const char* RecordingGL::version() {
    return recorder().version;
}

// Colour sets alpha to 1, as glColor3 does; a normal takes three components.
void RecordingGL::current(bool colour, const float* v) {
    float* to = colour ? recorder().colour : recorder().normal;
    std::copy_n(v, 3, to);
    if (colour) to[3] = 1.0f;
}

void RecordingGL::currentValues(float colour[4], float normal[3]) {
    std::copy_n(recorder().colour, 4, colour);
    std::copy_n(recorder().normal, 3, normal);
}

void RecordingGL::clientState(unsigned array, bool on) {
    if (ClientArray* a = recorder().array(array)) a->on = on;
}

void RecordingGL::pointer(unsigned array, int size, unsigned type, int stride, const void* p) {
    ClientArray* a = recorder().array(array);
    a->size = size;
    a->type = type;
    a->stride = stride;
    a->data = p;
}

std::size_t RecordingGL::draw(unsigned mode, int first, int count) {
    // Turns a range into indices so both kinds of draw share drawIndexed: first 4 and count 3 give
    // 4, 5, 6. A negative count gives none.
    std::vector<unsigned> indices(std::size_t(std::max(count, 0)));
    for (std::size_t k = 0; k < indices.size(); ++k) indices[k] = unsigned(first) + unsigned(k);
    return drawIndexed(mode, count, indices.data());
}

std::size_t RecordingGL::drawIndexed(unsigned mode, int count, const unsigned* indices) {
    Recorder& r = recorder();
    DrawnPrimitive d;
    d.mode = int(mode);
    // With the vertex array off, or with no usable indices, the primitive keeps its mode and no
    // vertices. Each vertex takes its colour and normal from the array when that array is on, else
    // from the current value.
    if (r.vertexArray.on && indices) {
        for (int k = 0; k < count; ++k) {
            const int i = int(indices[k]);
            ArrayVertex v;
            for (int c = 0; c < 3; ++c) {
                v.pos[c] = r.vertexArray.at(i, c);
                v.colour[c] = r.colourArray.on ? r.colourArray.at(i, c) : r.colour[c];
                v.normal[c] = r.normalArray.on ? r.normalArray.at(i, c) : r.normal[c];
            }
            d.vertices.push_back(v);
        }
    }
    // GL leaves the current colour or normal undefined after a draw that used that array. NaN
    // stands for that, so a later readback through glGetFloatv shows that no value can be relied
    // on.
    const float undefined[3] = {NAN, NAN, NAN};
    if (r.colourArray.on) current(true, undefined);
    if (r.normalArray.on) current(false, undefined);
    r.drawn.push_back(std::move(d));
    // The primitive's index in drawn, which the draw entry points log as their last argument.
    return r.drawn.size() - 1;
}

const std::vector<RecordingGL::Call>& RecordingGL::calls() {
    return recorder().calls;
}

// Counts glEnd calls with no glVertex3dv since the last glBegin: Begin, End, Begin, Vertex, End
// gives 1.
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
    // Arguments past the fixed capacity of args are dropped; argCount says how many were kept.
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
// Also sets the current colour, which glGetFloatv and draws with the colour array off both read.
void glColor3fv(const GLfloat* v) {
    RecordingGL::record("glColor3fv", {v[0], v[1], v[2]});
    RecordingGL::current(true, v);
}
void glColor3d(GLdouble r, GLdouble g, GLdouble b) {
    RecordingGL::record("glColor3d", {r, g, b});
    const float v[3] = {float(r), float(g), float(b)};
    RecordingGL::current(true, v);
}
void glNormal3dv(const GLdouble* v) {
    RecordingGL::record("glNormal3dv", {v[0], v[1], v[2]});
    const float f[3] = {float(v[0]), float(v[1]), float(v[2])};
    RecordingGL::current(false, f);
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) {
    RecordingGL::record("glNormal3f", {x, y, z});
    const float v[3] = {x, y, z};
    RecordingGL::current(false, v);
}
void glNormal3fv(const GLfloat* v) {
    RecordingGL::record("glNormal3fv", {v[0], v[1], v[2]});
    RecordingGL::current(false, v);
}

void glEnableClientState(GLenum array) {
    RecordingGL::record("glEnableClientState", {double(array)});
    RecordingGL::clientState(array, true);
}
void glDisableClientState(GLenum array) {
    RecordingGL::record("glDisableClientState", {double(array)});
    RecordingGL::clientState(array, false);
}
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const void* p) {
    RecordingGL::record("glVertexPointer", {double(size), double(type), double(stride)});
    RecordingGL::pointer(GL_VERTEX_ARRAY, size, type, stride, p);
}
void glColorPointer(GLint size, GLenum type, GLsizei stride, const void* p) {
    RecordingGL::record("glColorPointer", {double(size), double(type), double(stride)});
    RecordingGL::pointer(GL_COLOR_ARRAY, size, type, stride, p);
}
void glNormalPointer(GLenum type, GLsizei stride, const void* p) {
    RecordingGL::record("glNormalPointer", {double(type), double(stride)});
    RecordingGL::pointer(GL_NORMAL_ARRAY, 3, type, stride, p);
}
// Records mode, first, count and the drawn primitive's index.
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    // Draws first, so that the logged call can name the primitive it made.
    const std::size_t index = RecordingGL::draw(mode, first, count);
    RecordingGL::record("glDrawArrays",
                        {double(mode), double(first), double(count), double(index)});
}

// Records mode, count and the drawn primitive's index; the indices must be
// unsigned ints, as the drawing sends them.
void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    // Any other index type yields a primitive with no vertices.
    const std::size_t index = RecordingGL::drawIndexed(
        mode, count, type == GL_UNSIGNED_INT ? static_cast<const GLuint*>(indices) : nullptr);
    RecordingGL::record("glDrawElements", {double(mode), double(count), double(index)});
}

const GLubyte* glGetString(GLenum name) {
    RecordingGL::record("glGetString", {double(name)});
    // Only GL_VERSION is answered; any other name gets an empty string.
    return reinterpret_cast<const GLubyte*>(name == GL_VERSION ? RecordingGL::version() : "");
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
    // Ranges and current values come from the recorder; any other name gets one 0 in params[0].
    if (pname == GL_POINT_SIZE_RANGE) {
        RecordingGL::pointSizeRange(params);
    } else if (pname == GL_LINE_WIDTH_RANGE) {
        RecordingGL::lineWidthRange(params);
    } else if (pname == GL_CURRENT_COLOR || pname == GL_CURRENT_NORMAL) {
        float colour[4], normal[3];
        RecordingGL::currentValues(colour, normal);
        if (pname == GL_CURRENT_COLOR)
            std::copy_n(colour, 4, params);
        else
            std::copy_n(normal, 3, params);
    } else {
        params[0] = 0.0f;
    }
}

// GL 1.4, offered through the lookup below. Records mode, the number of
// draws and the index of the first drawn primitive (the others follow it).
static void APIENTRY recordMultiDrawArrays(GLenum mode, const GLint* first, const GLsizei* count,
                                           GLsizei drawcount) {
    // Taken before the draws, so it names the first of drawcount consecutive primitives: with 5
    // already drawn and drawcount 3, the draws are entries 5, 6 and 7, and 5 is logged.
    const std::size_t index = RecordingGL::drawn().size();
    for (GLsizei d = 0; d < drawcount; ++d) RecordingGL::draw(mode, first[d], count[d]);
    RecordingGL::record("glMultiDrawArrays", {double(mode), double(drawcount), double(index)});
}

// GL 1.4 as well: mode, the number of draws and the first drawn primitive.
static void APIENTRY recordMultiDrawElements(GLenum mode, const GLsizei* count, GLenum type,
                                             const void* const* indices, GLsizei drawcount) {
    // Same as above: the index of the first of the draws that follow.
    const std::size_t index = RecordingGL::drawn().size();
    for (GLsizei d = 0; d < drawcount; ++d)
        RecordingGL::drawIndexed(
            mode, count[d],
            type == GL_UNSIGNED_INT ? static_cast<const GLuint*>(indices[d]) : nullptr);
    RecordingGL::record("glMultiDrawElements", {double(mode), double(drawcount), double(index)});
}

// Only the two multi-draw names resolve; any other name gets null, so the caller finds that
// function absent.
void (*glXGetProcAddressARB(const GLubyte* name))() {
    const char* n = reinterpret_cast<const char*>(name);
    if (std::strcmp(n, "glMultiDrawArrays") == 0)
        return reinterpret_cast<void (*)()>(&recordMultiDrawArrays);
    if (std::strcmp(n, "glMultiDrawElements") == 0)
        return reinterpret_cast<void (*)()>(&recordMultiDrawElements);
    return nullptr;
}

}  // extern "C"
