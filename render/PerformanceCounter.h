// The high-resolution counter the frame clock reads: a count that only goes
// up, and how many counts make a second. One implementation per platform,
// chosen at build time.
#pragma once

#include <cstdint>

namespace performanceCounter {

// Counts per second; greater than 0.
std::int64_t frequency();
// The current count, from an arbitrary origin.
std::int64_t now();

}  // namespace performanceCounter
