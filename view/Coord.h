// A viewer's frame: where it stands and which way it faces. World space is
// right-handed with z up; zero angles look along +y.
#pragma once

#include "view/Vec.h"

struct Coord {
    Vec<double, 3> pos;  // world units
    Vec<double, 3> hpr;  // heading, pitch, roll in radians; never normalised
};
