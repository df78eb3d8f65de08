// Windows: QueryPerformanceCounter is the system's documented high-resolution
// monotonic counter, the time base the frame clock was designed around; the
// other platforms read std::chrono::steady_clock (PerformanceCounterPosix.cpp).
#include <windows.h>

#include "render/PerformanceCounter.h"

// The results are not examined: both calls always succeed on Windows XP and
// later, and the frequency is fixed at boot.
std::int64_t performanceCounter::frequency() {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<std::int64_t>(f.QuadPart);
}

std::int64_t performanceCounter::now() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return static_cast<std::int64_t>(count.QuadPart);
}
