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
    // than the program has used.
    constexpr int threshold = 64 << 20;  // bytes
    mallopt(M_TRIM_THRESHOLD, threshold);
    // Setting it stops the C library from raising its mmap threshold as
    // large blocks are freed, so every block of 128 KiB or more would be
    // mapped afresh, and zero-filled page by page, each time: the vertex
    // arrays hand the driver several such blocks a frame. Blocks up to 32 MiB
    // come from the heap instead, and are reused from frame to frame.
    constexpr int mmapThreshold = 32 << 20;  // bytes, glibc's upper limit on 64-bit
    mallopt(M_MMAP_THRESHOLD, mmapThreshold);
#endif
}
