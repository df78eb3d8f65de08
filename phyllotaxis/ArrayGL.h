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
// Vertices that are points of the pattern (pointVertex) are drawn by index
// instead: the frame's positions, and each flow colour, are converted once
// per point, and each block sends only the indices of its points
// (glDrawElements, glMultiDrawElements). With buffer objects (GL 1.5) the
// per-point arrays and the indices go to GL once per frame and run.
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

#include <algorithm>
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
        blockIndexFirst_ = indexCount_;
    }
    void vertex3dv(const GLdouble* v) {
        const auto offset = reinterpret_cast<std::uintptr_t>(v) - tableFrom_;
        if (offset < tableBytes_) {
            gatherVertex(&table_[offset / sizeof(GLdouble)], v);
        } else {
            const GLfloat p[3] = {GLfloat(v[0]), GLfloat(v[1]), GLfloat(v[2])};
            gatherVertex(p, v);
        }
    }
    void end() {
        if (indexedRun_) {
            endIndexedBlock();
            return;
        }
        if (count_ == blockFirst_) return;
        firsts_.push_back(blockFirst_);
        counts_.push_back(count_ - blockFirst_);
    }

    // A vertex that is point p of the frame's positions (usePositions), or
    // the origin for p outside them, as FibPointSet::position answers. Its
    // colour is colours[3 p ..] (a table of pointColours) or, for null, the
    // current colour; its normal is its position (the unit sphere's) or the
    // current normal. Such vertices are drawn by index from per-point arrays,
    // so each point is converted and coloured once per frame however many
    // blocks visit it. Within one block every vertex comes through here or
    // every one through vertex3dv, all with the same colours and normal
    // choice, and the current colour or normal the block takes does not
    // change inside it.
    //
    // Quads are the exception: GL splits a quad into two triangles along a
    // diagonal of its choice, and Mesa chooses differently for indexed and
    // for plain draws. The sphere's quads are not flat, so the diagonal shows:
    // their vertices are sent in full, as from vertex3dv.
    void pointVertex(int p, const GLfloat* colours, bool normalIsPosition) {
        const GLuint i = static_cast<unsigned>(p) < points_ ? static_cast<GLuint>(p) : points_;
        if (mode_ == GL_QUADS) {
            expandPointVertex(i, colours, normalIsPosition);
            return;
        }
        if (indexCount_ == blockIndexFirst_) startIndexedBlock(colours, normalIsPosition);
        if (indexCount_ == indices_.size())
            indices_.resize(std::max<std::size_t>(4096, 2 * indexCount_));
        indices_[indexCount_++] = i;
    }

    // pointVertex for points first, first + step, ... (count of them; step
    // may be negative) in one call: the passes' strips and point sets are
    // such runs, and each vertex then costs an index stored. Every point of
    // the run is a live one (0 <= p < the count given to usePositions): the
    // passes stop their runs at the last live point, and the families they
    // follow are found again whenever the points change.
    void pointVertices(int first, int step, int count, const GLfloat* colours,
                       bool normalIsPosition);
    // The same for a zig-zag between two such runs, as a triangle strip
    // along a spiral visits it: first, second, first + step, second + step,
    // ... (count vertices in all).
    void pointZigzag(int first, int second, int step, int count, const GLfloat* colours,
                     bool normalIsPosition);

    // The colours of the frame's points (and of the origin slot after them)
    // under key: fill(out, count) writes the three of each of points 0 ..
    // count - 1, the origin slot last; filled at the first
    // call of the frame with a new key, the same table after that. At most
    // three keys are kept in a frame.
    template <class Fill>
    const GLfloat* pointColours(double key, Fill fill) {
        ColourTable* t = colourTable(key);
        if (!t->filled) {
            t->colours.resize(3 * (std::size_t{points_} + 1));
            fill(t->colours.data(), std::size_t{points_} + 1);
            t->filled = true;
        }
        return t->colours.data();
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
    // A buffer object and whether it holds this frame's data.
    struct Buffer {
        GLuint name = 0;
        bool filled = false;
    };

    struct ColourTable {
        double key = 0.0;
        bool filled = false;
        std::vector<GLfloat> colours;  // 3 per point, the origin slot last
        Buffer buffer;
    };

    // A vertex at position p (three floats), sent from address v (whose
    // doubles p holds, or null) with the current colour and normal.
    void gatherVertex(const GLfloat* p, const GLdouble* v) {
        if (indexedRun_) leaveIndexedRun();
        if (count_ == capacity_) grow();
        GLfloat* const to = &positions_[3 * static_cast<std::size_t>(count_)];
        to[0] = p[0];
        to[1] = p[1];
        to[2] = p[2];
        if (count_ == 0) {
            readNormal();
            startRun(to);
        } else {
            if (colourSource_ != constant || !colour_.is(colourRun_)) gatherColour();
            if (normalSource_ != positions || !v || normalAt_ != v) {
                readNormal();
                if (normalSource_ == array ||
                    !normal_.is(normalSource_ == positions ? to : normalRun_))
                    gatherNormal(to);
            }
        }
        ++count_;
    }
    void expandPointVertex(GLuint i, const GLfloat* colours, bool normalIsPosition);
    ColourTable* colourTable(double key);
    void startIndexedBlock(const GLfloat* colours, bool normalIsPosition);
    void endIndexedBlock();
    void leaveIndexedRun();
    void startRun(const GLfloat* p);
    void gatherColour();
    void gatherNormal(const GLfloat* p);
    void seed();
    void grow();
    void flush();
    void drawRun();
    void drawIndexedRun();
    void drawRange(const std::vector<GLint>& firsts);
    void put(Buffer& buffer, GLenum target, const void* data, GLsizeiptr bytes);
    void bindPerPoint(Buffer& buffer, const std::vector<GLfloat>& data);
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
    std::vector<GLfloat> table_;          // usePositions' points as floats, then the origin
    GLuint points_ = 0;                   // usePositions' count: the origin's slot
    // The indexed run: its blocks' indices (firsts_ are offsets into them),
    // where its colours and normals come from.
    bool indexedRun_ = false;
    std::vector<GLuint> indices_;  // [0, indexCount_) gathered, the rest capacity
    std::size_t indexCount_ = 0;
    std::size_t blockIndexFirst_ = 0;
    const GLfloat* runColours_ = nullptr;      // null: colourRun_ for every vertex
    bool runNormalIsPosition_ = false;         // else normalRun_ for every vertex
    bool runInOrder_ = true;                   // each block's indices consecutive
    std::vector<GLint> pointFirsts_;           // each block's first index
    std::vector<const GLvoid*> blockIndices_;  // glMultiDrawElements' pointers
    ColourTable colourTables_[3];
    // With buffer objects (GL 1.5) the per-point arrays go to GL once per
    // frame, and no draw needs its index range scanned and copied again.
    Buffer positionBuffer_;
    std::vector<Buffer> indexBuffers_;  // one per indexed run of a frame
    std::size_t runsThisFrame_ = 0;
    std::uintptr_t tableFrom_ = 0;  // their doubles' address
    std::uintptr_t tableBytes_ = 0;
    Source colourSource_ = constant, normalSource_ = constant;
    GLfloat colourRun_[3] = {}, normalRun_[3] = {};  // at the run's first vertex
    bool seeded_ = false;  // colour_ and normal_ known since the frame began
    bool vertexArrayOn_ = false, colourArrayOn_ = false, normalArrayOn_ = false;
    bool lookedUp_ = false;
    GlArrayEntryPoints entry_;
};
