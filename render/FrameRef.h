// Per-frame timing record, passed by constant reference with every tick.
#pragma once

#include <cstdint>

struct FrameRef {
    std::int32_t frame = 0;   // ticks before the current one
    double time = 0.0;        // seconds since the process-wide time base
    float dt = 1.0f / 60.0f;  // seconds since the previous tick
};
