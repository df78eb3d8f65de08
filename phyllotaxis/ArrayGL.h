// The surface drawing's calls drawn from vertex arrays instead of one call
// per vertex: the same GL 1.1 subset as DirectGL, but each glBegin..glEnd
// block is gathered (position, and the colour and normal current at each
// vertex) and the blocks that follow one another with the same mode, with no
// state call between them, go to GL as one run: glMultiDrawArrays where the
// context offers it (GL 1.4), else one glDrawArrays per block, from client
// arrays. A state call first draws what is gathered, so state and geometry
// reach GL in the order they were sent. The arrays keep their capacity from
// frame to frame: once the pattern is full nothing is allocated.
//
// Positions, normals and colours are kept as floats, which is what GL turns
// glVertex3dv, glNormal3dv and glColor3d into, so the picture is the same.
//
// Mesa's immediate-mode front end can drop the line strips that follow a run
// of empty glBegin/glEnd pairs. That cannot happen here: nothing this target
// draws passes through that front end (no glBegin reaches GL at all), and a
// block that received no vertex is not kept, so no draw of zero vertices is
// ever made either.

#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "phyllotaxis/GlArrayEntryPoints.h"

class ArrayGL {
  public:
    void pushAttrib(GLbitfield mask) {
        flush();
        glPushAttrib(mask);
    }
    void popAttrib() {
        flush();
        glPopAttrib();
    }
    void depthFunc(GLenum func) {
        flush();
        glDepthFunc(func);
    }
    void enable(GLenum cap) {
        flush();
        glEnable(cap);
    }
    void disable(GLenum cap) {
        flush();
        glDisable(cap);
    }
    void polygonOffset(GLfloat factor, GLfloat units) {
        flush();
        glPolygonOffset(factor, units);
    }
    void cullFace(GLenum mode) {
        flush();
        glCullFace(mode);
    }
    void frontFace(GLenum mode) {
        flush();
        glFrontFace(mode);
    }
    void colorMaterial(GLenum face, GLenum mode) {
        flush();
        glColorMaterial(face, mode);
    }
    void shadeModel(GLenum mode) {
        flush();
        glShadeModel(mode);
    }
    void lineWidth(GLfloat width) {
        flush();
        glLineWidth(width);
    }
    void pointSize(GLfloat size) {
        flush();
        glPointSize(size);
    }

    // The current colour and normal are kept here and reach GL with the
    // vertices that use them, or before the next state call.
    void color3fv(const GLfloat* c) { colour_.set(c[0], c[1], c[2]); }
    void color3d(GLdouble r, GLdouble g, GLdouble b) {
        colour_.set(GLfloat(r), GLfloat(g), GLfloat(b));
    }
    // A normal given by address is read only when a vertex needs it: the
    // sphere's normal is the position the next vertex sends, which is then
    // not read twice.
    void normal3dv(const GLdouble* n) {
        normalAt_ = n;
        normal_.known = true;
    }
    void normal3f(GLfloat x, GLfloat y, GLfloat z) {
        normalAt_ = nullptr;
        normal_.set(x, y, z);
    }

    void begin(GLenum mode) {
        if (mode != mode_ && !firsts_.empty()) drawRun();
        if (!seeded_) seed();
        mode_ = mode;
        blockFirst_ = count_;
    }
    void vertex3dv(const GLdouble* v) {
        if (count_ == capacity_) grow();
        GLfloat* const p = &positions_[3 * static_cast<std::size_t>(count_)];
        const auto offset = reinterpret_cast<std::uintptr_t>(v) - tableFrom_;
        if (offset < tableBytes_) {
            const GLfloat* t = &table_[offset / sizeof(GLdouble)];
            p[0] = t[0];
            p[1] = t[1];
            p[2] = t[2];
        } else {
            p[0] = GLfloat(v[0]);
            p[1] = GLfloat(v[1]);
            p[2] = GLfloat(v[2]);
        }
        if (count_ == 0) {
            readNormal();
            startRun(p);
        } else {
            if (colourSource_ != constant || !colour_.is(colourRun_)) gatherColour();
            if (normalSource_ != positions || normalAt_ != v) {
                readNormal();
                if (normalSource_ == array ||
                    !normal_.is(normalSource_ == positions ? p : normalRun_))
                    gatherNormal(p);
            }
        }
        ++count_;
    }
    void end() {
        if (count_ == blockFirst_) return;
        firsts_.push_back(blockFirst_);
        counts_.push_back(count_ - blockFirst_);
    }

    // The positions the coming frame's vertices point into (count points of
    // three doubles, or none): converted once here, so gathering a vertex
    // that is one of them copies floats from a table half the size.
    void usePositions(const GLdouble* first, std::size_t count);

    // Draws what is still gathered, leaves GL's current colour and normal as
    // the calls left them and the client arrays disabled. Ends a frame: the
    // next call may find GL's current values changed by other drawing.
    void finish();

  private:
    // A current attribute (colour or normal) as the calls set it, and what is
    // known of GL's own current value.
    struct Attribute {
        GLfloat value[3] = {0.0f, 0.0f, 0.0f};
        bool known = false;  // value holds the current value of the calls
        GLfloat gl[3] = {0.0f, 0.0f, 0.0f};
        bool glKnown = false;  // gl holds GL's current value

        void set(GLfloat x, GLfloat y, GLfloat z) {
            value[0] = x;
            value[1] = y;
            value[2] = z;
            known = true;
        }
        bool is(const GLfloat* v) const {
            return value[0] == v[0] && value[1] == v[1] && value[2] == v[2];
        }
        // Sends v to GL through send unless GL holds it already.
        template <class Send>
        void sync(const GLfloat* v, Send send) {
            if (glKnown && v[0] == gl[0] && v[1] == gl[1] && v[2] == gl[2]) return;
            send(v);
            gl[0] = v[0], gl[1] = v[1], gl[2] = v[2];
            glKnown = true;
        }
    };

    // Where a run's colours or normals come from. Only what varies is
    // gathered: a run of one colour is drawn with it as the current colour,
    // and normals that are the vertices' own positions (the unit sphere's)
    // are read from the position array. Arrays are filled from the vertex
    // where the run first needs them, the earlier vertices filled in then.
    enum Source { constant, positions, array };

    void readNormal() {
        if (!normalAt_) return;
        normal_.set(GLfloat(normalAt_[0]), GLfloat(normalAt_[1]), GLfloat(normalAt_[2]));
        normalAt_ = nullptr;
    }
    void startRun(const GLfloat* p);
    void gatherColour();
    void gatherNormal(const GLfloat* p);
    void seed();
    void grow();
    void flush();
    void drawRun();
    void arrayState(GLenum array, bool on, bool& isOn);

    std::vector<GLfloat> positions_, colours_, normals_;  // 3 per vertex
    GLint count_ = 0;                                     // vertices of the run gathered
    GLint capacity_ = 0;                                  // vertices the arrays hold
    GLint blockFirst_ = 0;
    GLenum mode_ = GL_POINTS;
    std::vector<GLint> firsts_;  // the run's blocks
    std::vector<GLsizei> counts_;
    Attribute colour_, normal_;
    const GLdouble* normalAt_ = nullptr;  // the current normal, not read yet
    std::vector<GLfloat> table_;          // usePositions' points as floats
    std::uintptr_t tableFrom_ = 0;        // their doubles' address
    std::uintptr_t tableBytes_ = 0;
    Source colourSource_ = constant, normalSource_ = constant;
    GLfloat colourRun_[3] = {}, normalRun_[3] = {};  // at the run's first vertex
    bool seeded_ = false;  // colour_ and normal_ known since the frame began
    bool vertexArrayOn_ = false, colourArrayOn_ = false, normalArrayOn_ = false;
    bool lookedUp_ = false;
    GlArrayEntryPoints entry_;
};
