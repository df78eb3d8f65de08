// A viewer's frame: where it stands and which way it faces. World space is
// right-handed with z up; zero angles look along +y.
#pragma once

#include <numbers>

#include "view/Vec.h"

struct Coord {
    Vec<double, 3> pos;  // world units
    Vec<double, 3> hpr;  // heading, pitch, roll in radians; never normalised
};

// The viewer's frame at start-up: three units above the centre, pitched up a
// quarter turn. The trackball's first step turns it to face the centre from
// that position (straight down, just short of vertical), so the angles here
// only stand until then.
inline constexpr Coord kStartView{Vec<double, 3>(0.0, 0.0, 3.0),
                                  Vec<double, 3>(0.0, std::numbers::pi / 2, 0.0)};
