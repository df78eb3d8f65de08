// One point of the growing pattern.
#pragma once

#include <cstdint>

#include "view/Vec.h"

struct FibPoint {
    std::int32_t index = 0;  // serial number; newborn = previous newest + 1
    double age = 0.0;        // in birth intervals; the newest is in (-1, 0]
    Vec<double, 3> pos;      // placed position
};
