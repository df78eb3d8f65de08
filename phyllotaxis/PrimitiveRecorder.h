// What the surface drawing sends, kept as primitives instead of drawn: the
// same GL 1.1 subset as DirectGL, holding the state GL would hold (attribute
// groups pushed and popped as GL does), with every glBegin..glEnd block kept
// as one primitive and every vertex with the colour and normal current when
// it was sent. Lets the pattern be drawn by other means than GL (the export
// tool's vector pictures) from the very calls the viewer makes.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "view/Vec.h"

class PrimitiveRecorder {
  public:
    // The render state a primitive is drawn with, taken at its glBegin.
    struct State {
        // Lighting group. While colourMaterial is on, the material's ambient
        // and diffuse colours follow the current colour (the drawing always
        // asks for GL_AMBIENT_AND_DIFFUSE); otherwise GL's default material.
        bool lighting = false;
        bool colourMaterial = false;
        GLenum shadeModel = GL_SMOOTH;
        // Polygon group.
        bool cullFace = false;
        GLenum cullMode = GL_BACK;
        GLenum frontFace = GL_CCW;
        bool polygonOffsetFill = false;
        // Depth-buffer group.
        GLenum depthFunc = GL_LESS;
        // In no group the drawing pushes.
        GLfloat pointSize = 1.0f;  // pixels
        GLfloat lineWidth = 1.0f;  // pixels
    };
    struct Vertex {
        Vec<double, 3> pos;     // model coordinates, as sent
        Vec<double, 3> normal;  // current normal (not normalised, as sent)
        Vec<float, 3> colour;   // current colour, 0..1
    };
    struct Primitive {
        GLenum mode = GL_POINTS;
        State state;
        std::size_t first = 0;  // index of its first vertex in vertices()
        std::size_t count = 0;
    };

    const std::vector<Primitive>& primitives() const { return primitives_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const Vertex& vertex(const Primitive& p, std::size_t i) const { return vertices_[p.first + i]; }

    // The GL subset of the drawing (see DirectGL).
    void pushAttrib(GLbitfield mask);
    void popAttrib();
    void depthFunc(GLenum func) { state_.depthFunc = func; }
    void enable(GLenum cap) { setCap(cap, true); }
    void disable(GLenum cap) { setCap(cap, false); }
    void polygonOffset(GLfloat, GLfloat) {}
    void cullFace(GLenum mode) { state_.cullMode = mode; }
    void frontFace(GLenum mode) { state_.frontFace = mode; }
    void colorMaterial(GLenum, GLenum) {}
    void shadeModel(GLenum mode) { state_.shadeModel = mode; }
    void lineWidth(GLfloat width) { state_.lineWidth = width; }
    void pointSize(GLfloat size) { state_.pointSize = size; }
    void color3fv(const GLfloat* c) { colour_ = Vec<float, 3>(c[0], c[1], c[2]); }
    // GL keeps the current colour in single precision.
    void color3d(GLdouble r, GLdouble g, GLdouble b) { colour_ = Vec<float, 3>(r, g, b); }
    void normal3dv(const GLdouble* n) { normal_ = Vec<double, 3>(n[0], n[1], n[2]); }
    void normal3f(GLfloat x, GLfloat y, GLfloat z) { normal_ = Vec<double, 3>(x, y, z); }
    void begin(GLenum mode);
    void vertex3dv(const GLdouble* v);
    void end();

  private:
    void setCap(GLenum cap, bool on);

    State state_;
    Vec<float, 3> colour_{1.0f, 1.0f, 1.0f};  // GL's initial current colour
    Vec<double, 3> normal_{0.0, 0.0, 1.0};    // GL's initial current normal
    struct Saved {
        GLbitfield mask;
        State state;
    };
    std::vector<Saved> attribStack_;
    std::vector<Primitive> primitives_;
    std::vector<Vertex> vertices_;
    bool inPrimitive_ = false;
};
