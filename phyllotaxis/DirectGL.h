// The surface drawing's calls sent straight to the current GL context. The
// drawing is written against this small GL 1.1 subset so that the same code
// can also fill a PrimitiveRecorder; every member is an inline call of the GL
// function of the same name, so the viewer's drawing costs nothing extra.
#pragma once

#include <GL/gl.h>

struct DirectGL {
    void pushAttrib(GLbitfield mask) { glPushAttrib(mask); }
    void popAttrib() { glPopAttrib(); }
    void depthFunc(GLenum func) { glDepthFunc(func); }
    void enable(GLenum cap) { glEnable(cap); }
    void disable(GLenum cap) { glDisable(cap); }
    void polygonOffset(GLfloat factor, GLfloat units) { glPolygonOffset(factor, units); }
    void cullFace(GLenum mode) { glCullFace(mode); }
    void frontFace(GLenum mode) { glFrontFace(mode); }
    void colorMaterial(GLenum face, GLenum mode) { glColorMaterial(face, mode); }
    void shadeModel(GLenum mode) { glShadeModel(mode); }
    void lineWidth(GLfloat width) { glLineWidth(width); }
    void pointSize(GLfloat size) { glPointSize(size); }
    void color3fv(const GLfloat* c) { glColor3fv(c); }
    void color3d(GLdouble r, GLdouble g, GLdouble b) { glColor3d(r, g, b); }
    void normal3dv(const GLdouble* n) { glNormal3dv(n); }
    void normal3f(GLfloat x, GLfloat y, GLfloat z) { glNormal3f(x, y, z); }
    void begin(GLenum mode) { glBegin(mode); }
    void vertex3dv(const GLdouble* v) { glVertex3dv(v); }
    void end() { glEnd(); }
};
