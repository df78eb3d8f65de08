// Linked into every program of the sanitizer build (QUILLOW_SANITIZE): the
// sanitizers' settings, so that a test, a script or a developer running a
// program of that build by hand gets the same checks. Settings given in the
// environment (ASAN_OPTIONS, LSAN_OPTIONS, UBSAN_OPTIONS) still win.
#include <dlfcn.h>
#include <stdlib.h>

#ifndef QUILLOW_LSAN_SUPPRESSIONS
#error "QUILLOW_LSAN_SUPPRESSIONS names the leak suppressions file"
#endif

extern "C" {

// Any error ends the program with a core-less abort that the tests see;
// leaks are reported at exit. The runtime's __tls_get_addr interceptor
// (GCC 12's) takes some of this glibc's dynamic TLS blocks for an older
// glibc's layout and reads a bogus range from them; the leak check's tracer
// then crashes ("Tracer caught signal 11") after a test has passed, in
// about a third of the runs of a program that loads FFmpeg, cairo and the
// GL drivers. Without the interceptor, dynamic TLS is not scanned.
const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=1:disable_coredump=1:"
           "fast_unwind_on_malloc=1:malloc_context_size=20:intercept_tls_get_addr=0";
}

// Only the third-party libraries' own leaks, named in the file.
const char* __lsan_default_options() {
    return "suppressions=" QUILLOW_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// Mesa's EGL and GLX unload their driver at exit, before the leak check
// runs; the driver's leaks would then come from "<unknown module>", which
// no suppression can name, and a leak of this program's own would lose the
// driver frames that lead to it. Libraries therefore stay mapped until the
// process ends (unloading them frees nothing that matters at that point).
int dlclose(void*) {
    return 0;
}
}

namespace {

// LeakSanitizer stops every thread at exit to scan their stacks; Mesa's
// llvmpipe rasterizer threads, still winding down then, made its tracer
// crash ("Tracer caught signal 11") in about half the runs of a GL window
// test. Rendering on the calling thread gives the same pixels. Before any
// driver is loaded; a value in the environment still wins.
__attribute__((constructor)) void renderWithoutDriverThreads() {
    setenv("LP_NUM_THREADS", "0", 0);
}

}  // namespace
