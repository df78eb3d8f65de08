// What the processor offers beyond the build's baseline, asked once per
// process. The hot loops of the growth and the drawing have an AVX2 copy
// chosen at run time on x86; other targets (arm64) build and run only the
// portable copy, so QUILLOW_X86_AVX2 guards every x86-only line.
// (ifunc-based function clones are not available on every platform this is
// built for.)
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define QUILLOW_X86_AVX2 1
#endif

class CpuFeatures {
  public:
    // True when the AVX2 copies may run: never off x86.
    static bool avx2() {
#ifdef QUILLOW_X86_AVX2
        static const bool has = __builtin_cpu_supports("avx2");
        return has;
#else
        return false;
#endif
    }
};
