/*
 * Looks up the GL 1.4 multi-draw and GL 1.5 buffer entry points for the current context, asking
 * procAddress for each only when the parsed GL_VERSION reaches its version.
 */
#include "phyllotaxis/GlArrayEntryPoints.h"

#include <cstdio>
#include <type_traits>

GlArrayEntryPoints GlArrayEntryPoints::lookUp() {
    GlArrayEntryPoints e;
    // "major.minor[.release] vendor-specific"; compatibility contexts of any
    // later version keep these entry points.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2) return e;
    // Folds the version into one number, so "4.6" gives 46 and both blocks below run.
    const int v = 10 * major + minor;
    auto get = [](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(procAddress(name));
    };
    if (v >= 14) {
        get(e.multiDrawArrays, "glMultiDrawArrays");
        get(e.multiDrawElements, "glMultiDrawElements");
    }
    if (v >= 15) {
        get(e.genBuffers, "glGenBuffers");
        get(e.bindBuffer, "glBindBuffer");
        get(e.bufferData, "glBufferData");
        // buffers() tests only bufferData, so a partial lookup clears all three.
        if (!e.genBuffers || !e.bindBuffer || !e.bufferData)
            e.genBuffers = nullptr, e.bindBuffer = nullptr, e.bufferData = nullptr;
    }
    return e;
}
