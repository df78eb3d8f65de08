#include "render/FrameClock.h"

#include <cstdint>

#include "render/PerformanceCounter.h"

namespace {

// Process-wide time base: set by the first clock constructed.
struct TimeBase {
    std::int64_t frequency = 0;
    std::int64_t count = 0;
    bool read = false;
};
TimeBase timeBase;

}  // namespace

FrameClock::FrameClock() {
    if (!timeBase.read) {
        timeBase.frequency = performanceCounter::frequency();
        timeBase.count = performanceCounter::now();
        timeBase.read = true;
    }
}

void FrameClock::tick() {
    const std::int64_t elapsed = performanceCounter::now() - timeBase.count;
    const double t = static_cast<double>(elapsed) / static_cast<double>(timeBase.frequency);
    record.dt = static_cast<float>(t - record.time);
    record.time = t;
    ticked.emit(record);
    // In unsigned arithmetic: a signed increment past the largest value would
    // be undefined; the conversion back wraps modulo 2^32.
    record.frame = static_cast<std::int32_t>(static_cast<std::uint32_t>(record.frame) + 1u);
}
