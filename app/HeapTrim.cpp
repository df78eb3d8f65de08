#include "app/HeapTrim.h"

#include <cstdlib>  // defines __GLIBC__ with the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void raiseHeapTrimThreshold() {
#if defined(__GLIBC__)
    // At 99999 points Mesa's software renderer moves the top of the heap by
    // about 13 MiB within each frame; 64 MiB keeps several times that, and
    // the heap still returns a one-off peak larger than a frame's needs. Free
    // memory is kept only up to the heap's own peak, so this costs no more
    // than the program has used. The mmap threshold is left alone (it stays
    // at its start-up value): raising it too showed no gain.
    constexpr int threshold = 64 << 20;  // bytes
    mallopt(M_TRIM_THRESHOLD, threshold);
#endif
}
