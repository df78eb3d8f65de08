// Where the growth of a pattern stands: the ring of live points is its
// length and its newest point, so these three values place every point
// again exactly where it was (with the capacity and the layout, which the
// settings give).
#pragma once

#include <cstdint>

struct GrowthState {
    int livePoints = 0;             // 0 (empty) .. the capacity
    std::int32_t newestNumber = 0;  // serial number of ring position 0
    double newestAge = 0.0;         // in birth intervals, -1 .. 0

    bool operator==(const GrowthState&) const = default;
};
