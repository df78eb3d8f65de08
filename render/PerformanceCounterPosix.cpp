#include "render/PerformanceCounter.h"

#include <chrono>

namespace {

using Counter = std::chrono::steady_clock;

// The period is a compile-time ratio, so the frequency can never be zero.
static_assert(Counter::period::num > 0 && Counter::period::den > 0);
static_assert(Counter::is_steady);
constexpr std::int64_t kFrequency =
    static_cast<std::int64_t>(Counter::period::den / Counter::period::num);
static_assert(kFrequency > 0, "counter resolution coarser than a second");

}  // namespace

std::int64_t performanceCounter::frequency() {
    return kFrequency;
}

std::int64_t performanceCounter::now() {
    return static_cast<std::int64_t>(Counter::now().time_since_epoch().count());
}
