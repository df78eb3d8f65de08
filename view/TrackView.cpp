#include "view/TrackView.h"

#include <algorithm>
#include <cmath>

#include "view/Angles.h"

namespace {

constexpr double kDragGain = 0.001;  // velocity per pixel, orbit and pan
constexpr double kZoomGain = 0.004;  // velocity per pixel, zoom
constexpr double kStepFraction = 0.2;
constexpr double kDecay = 0.8;  // orbit and pan velocities, per step
constexpr double kZoomDecay = 0.85;
// 0.99999 of a right angle: the view never becomes exactly vertical, so the
// heading towards the centre stays defined and the view never flips.
constexpr double kPitchLimit = 1.5707806188316287;
constexpr double kMinDistance = 0.1;

// Pointer motion since the previous event of the drag, pixels.
double dragDx(const DragEvent& e) {
    return static_cast<double>(e.x - e.xp);
}
double dragDy(const DragEvent& e) {
    return static_cast<double>(e.y - e.yp);
}

}  // namespace

void TrackView::orbit(const DragEvent& e) {
    // Pressing and releasing stop the orbit at once; motions add up, so the
    // turn per pixel does not depend on how events fall between frames.
    if (e.start || e.end) {
        turnH = 0.0;
        turnP = 0.0;
        return;
    }
    turnH -= kDragGain * dragDx(e);
    turnP -= kDragGain * dragDy(e);
}

void TrackView::pan(const DragEvent& e) {
    // The opening and closing events leave the velocities alone, so the
    // centre glides on briefly after release.
    if (e.start || e.end) return;
    panX = -kDragGain * dragDx(e);
    panY = kDragGain * dragDy(e);
}

void TrackView::zoom(const DragEvent& e) {
    if (e.start || e.end) {
        zoomRate = 0.0;
        return;
    }
    // Pointer up moves the viewer away, down brings it closer.
    zoomRate = -kZoomGain * dragDy(e);
}

void TrackView::step(const Coord& c, const FrameRef& /*frame*/) {
    view = c;
    const Vec<double, 3> d = center - view.pos;
    double dist = length(d);
    // A viewer standing exactly on the centre has no direction to it; it
    // keeps the direction it faces (the distance then grows to the minimum).
    const Vec<double, 3> toCenter = dist > 0.0 ? d / dist : hprDirection(view.hpr);

    const Vec<double, 3> look = directionHpr(toCenter);
    const double h = look[0] + kStepFraction * turnH;
    const double p = std::clamp(look[1] + kStepFraction * turnP, -kPitchLimit, kPitchLimit);
    turnH *= kDecay;
    turnP *= kDecay;

    const Vec<double, 3> hpr(h, p, 0.0);
    Vec<double, 3> right, forward, up;
    hprAxes(hpr, right, forward, up);

    dist = std::max(std::exp(kStepFraction * zoomRate) * dist, kMinDistance);
    zoomRate *= kZoomDecay;

    center += right * (panX * dist * kStepFraction);
    center += up * (panY * dist * kStepFraction);
    panX *= kDecay;
    panY *= kDecay;

    view.pos = center - forward * dist;
    view.hpr = hpr;
    viewOut.emit(view);
}

void TrackView::setCentre(const Vec<double, 3>& c) {
    center = c;
    panX = panY = turnH = turnP = zoomRate = 0.0;
}
