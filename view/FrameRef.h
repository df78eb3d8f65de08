// Per-frame timing record, passed by constant reference with every tick.
#pragma once

#include <cstdint>

struct FrameRef {
    // Ticks before the current one. Counts on past 2^31 - 1 ticks (25 days at
    // 1000 frames per second) from -2^31, as two's-complement arithmetic does.
    std::int32_t frame = 0;
    double time = 0.0;        // seconds since the process-wide time base
    float dt = 1.0f / 60.0f;  // seconds since the previous tick
};
