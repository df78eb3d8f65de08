#include "view/FreeFlyInput.h"

#include <GL/gl.h>

namespace {

constexpr double kAcceleration = 0.1;  // world units per step, per second

// Maps a pixel coordinate within [origin, origin + size] to -1..+1; the
// steering works in single precision.
float steer(int pixel, int origin, int size) {
    const float s = static_cast<float>(static_cast<double>(pixel - origin) / size);
    return 2.0f * s - 1.0f;
}

}  // namespace

void FreeFlyInput::handleMouse(int button, bool pressed, int x, int y) {
    if (button >= 1 && button <= 3) held[button - 1] = pressed;

    const double a = held[0] ? kAcceleration : held[2] ? -kAcceleration : 0.0;
    motion.pos = Vec<double, 3>(0.0, a, 0.0);

    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool anyHeld = held[0] || held[1] || held[2];
    // An empty viewport has no centre to steer from: no turning.
    if (anyHeld && viewport[2] > 0 && viewport[3] > 0) {
        motion.hpr = Vec<double, 3>(steer(x, viewport[0], viewport[2]),
                                    steer(y, viewport[1], viewport[3]), 0.0);
    } else {
        motion.hpr = Vec<double, 3>();
    }
    motionOut.emit(motion);
}
