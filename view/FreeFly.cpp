#include "view/FreeFly.h"

#include "view/Angles.h"

void FreeFly::step(const Coord& c, const FrameRef& f) {
    view = c;
    fly(f);
    viewOut.emit(view);
}

void FreeFly::fly(const FrameRef& f) {
    const double dt = f.dt;
    speed += dt * motion.pos[1];
    // Pitch is not bounded: the viewer may loop.
    view.hpr -= motion.hpr * dt;
    view.pos += hprDirection(view.hpr) * speed;
}
