// Conversions between heading/pitch/roll triples and directions.
// Heading turns about world z (positive: forward from +y towards -x), pitch
// then about the frame's right axis (positive raises forward towards +z),
// roll last about forward.
#pragma once

#include <numbers>

#include "view/Vec.h"

using Vec3 = Vec<double, 3>;

// Angles are radians everywhere but where GL or the user counts in degrees.
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Turns the pair (a, b) within their common plane by angle (radians).
void rotatePair(Vec3& a, Vec3& b, double angle);

// The frame's unit axes in world coordinates.
void hprAxes(const Vec3& hpr, Vec3& right, Vec3& forward, Vec3& up);

// The forward unit vector; roll is not read.
Vec3 hprDirection(const Vec3& hpr);

// (heading, pitch, 0) whose forward direction is v. v must not be zero.
Vec3 directionHpr(const Vec3& v);
