#include "view/Cam3d.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "view/Angles.h"

void Cam3d::applyProjection() {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // An empty viewport has no aspect; keep the last good projection rather
    // than storing an infinite or zero angle.
    if (viewport[2] <= 0 || viewport[3] <= 0) {
        glMatrixMode(GL_MODELVIEW);
        return;
    }

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = static_cast<double>(viewport[2]) / static_cast<double>(viewport[3]);
    // Linear in the angles, not through their tangents.
    if (keepHFov) {
        vfov = static_cast<float>(hfov / aspect);
    } else {
        hfov = static_cast<float>(vfov * aspect);
    }
    gluPerspective(vfov, aspect, zNear, zFar);
    glMatrixMode(GL_MODELVIEW);
}

void Cam3d::applyView() {
    const double d = kDegreesPerRadian;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // World z up becomes eye y up: a zero frame looks along world +y.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<float>(-coord.hpr[2] * d), 0.0f, 1.0f, 0.0f);
    glRotatef(static_cast<float>(-coord.hpr[1] * d), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<float>(-coord.hpr[0] * d), 0.0f, 0.0f, 1.0f);
    glTranslatef(static_cast<float>(-coord.pos[0]), static_cast<float>(-coord.pos[1]),
                 static_cast<float>(-coord.pos[2]));
}

Mat4 Cam3d::projectionMatrix(int width, int height) const {
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    const float fovy = keepHFov ? static_cast<float>(hfov / aspect) : vfov;
    return Mat4::perspective(fovy, aspect, zNear, zFar);
}

Mat4 Cam3d::viewMatrix() const {
    const double d = kDegreesPerRadian;
    return Mat4::rotation(-90.0f, 1.0, 0.0, 0.0) *
           Mat4::rotation(static_cast<float>(-coord.hpr[2] * d), 0.0, 1.0, 0.0) *
           Mat4::rotation(static_cast<float>(-coord.hpr[1] * d), 1.0, 0.0, 0.0) *
           Mat4::rotation(static_cast<float>(-coord.hpr[0] * d), 0.0, 0.0, 1.0) *
           Mat4::translation(static_cast<float>(-coord.pos[0]), static_cast<float>(-coord.pos[1]),
                             static_cast<float>(-coord.pos[2]));
}
