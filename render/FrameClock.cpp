#include "render/FrameClock.h"

#include <chrono>
#include <cstdint>

namespace {

using Counter = std::chrono::steady_clock;

// The monotonic counter and its frequency (counts per second), read the
// way a performance counter is. The period is a compile-time ratio, so the
// frequency can never be zero.
static_assert(Counter::period::num > 0 && Counter::period::den > 0);
static_assert(Counter::is_steady);
constexpr std::int64_t counterFrequency() {
    return static_cast<std::int64_t>(Counter::period::den / Counter::period::num);
}
static_assert(counterFrequency() > 0, "counter resolution coarser than a second");

std::int64_t counterNow() {
    return static_cast<std::int64_t>(Counter::now().time_since_epoch().count());
}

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
        timeBase.frequency = counterFrequency();
        timeBase.count = counterNow();
        timeBase.read = true;
    }
}

void FrameClock::tick() {
    const std::int64_t elapsed = counterNow() - timeBase.count;
    const double t = static_cast<double>(elapsed) / static_cast<double>(timeBase.frequency);
    record.dt = static_cast<float>(t - record.time);
    record.time = t;
    ticked.emit(record);
    // In unsigned arithmetic: a signed increment past the largest value would
    // be undefined; the conversion back wraps modulo 2^32.
    record.frame = static_cast<std::int32_t>(static_cast<std::uint32_t>(record.frame) + 1u);
}
