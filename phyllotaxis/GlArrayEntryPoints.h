// The entry points beyond OpenGL 1.1 that drawing from arrays can use:
// glMultiDrawArrays and glMultiDrawElements (GL 1.4) and buffer objects (GL 1.5). They are looked
// up once, with a context current, and only when the context's version offers them: the platform's
// lookup may answer with a callable stub even for an entry point the driver does not have. A null
// member is not offered.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

struct GlArrayEntryPoints {
    PFNGLMULTIDRAWARRAYSPROC multiDrawArrays = nullptr;      // GL 1.4
    PFNGLMULTIDRAWELEMENTSPROC multiDrawElements = nullptr;  // GL 1.4
    // GL 1.5, all three or none. No glDeleteBuffers: a surface draws into
    // one context for its whole life, and its buffers end with the context.
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;

    // From the current context's GL_VERSION; all null without a context.
    static GlArrayEntryPoints lookUp();

    bool buffers() const { return bufferData != nullptr; }

  private:
    using Proc = void (*)();
    // The platform's lookup (glXGetProcAddressARB, wglGetProcAddress).
    static Proc procAddress(const char* name);
};
