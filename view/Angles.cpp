/*
 * Builds frames and directions from heading, pitch and roll by turning pairs of axes in that
 * order.
 */
#include "view/Angles.h"

#include <cmath>

void rotatePair(Vec3& a, Vec3& b, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const Vec3 a0 = a;
    const Vec3 b0 = b;
    // a0 and b0 keep the old axes so both new ones come from them; an angle of pi/2 turns a onto b
    // and b onto -a.
    a = c * a0 + s * b0;
    b = c * b0 - s * a0;
}

void hprAxes(const Vec3& hpr, Vec3& right, Vec3& forward, Vec3& up) {
    right = Vec3(1, 0, 0);
    forward = Vec3(0, 1, 0);
    up = Vec3(0, 0, 1);
    rotatePair(right, forward, hpr[0]);
    rotatePair(forward, up, hpr[1]);
    rotatePair(up, right, hpr[2]);
}

Vec3 hprDirection(const Vec3& hpr) {
    const double h = hpr[0];
    const double p = hpr[1];
    return Vec3(-std::sin(h) * std::cos(p), std::cos(h) * std::cos(p), std::sin(p));
}

Vec3 directionHpr(const Vec3& v) {
    const double l = length(v);
    // Dividing by the length keeps asin's argument within -1..1; atan2(-x, y) gives heading 0 for
    // +y.
    return Vec3(std::atan2(-v[0] / l, v[1] / l), std::asin(v[2] / l), 0.0);
}
