// One adaptive spiral family: Fibonacci index and its zone of ring positions.
#pragma once

#include <cstdint>

struct SpiralFamily {
    std::int32_t fib = 0;    // Fibonacci index k; the step is F(k) ring positions
    std::int32_t first = 0;  // first ring position of the zone
    std::int32_t last = -1;  // last ring position, or -1 while open-ended
};
