#include "offscreen/OffscreenGL.h"

// The context through EGL's surfaceless Mesa platform.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const char* what) {
    char msg[160];
    std::snprintf(msg, sizeof msg, "off-screen GL: %s (EGL error 0x%x)", what, eglGetError());
    throw std::runtime_error(msg);
}

}  // namespace

const char* OffscreenGL::requirement() {
    return "Mesa's EGL surfaceless platform";
}

// Mesa's EGL prints its own warnings (a missing DRI device, say) before
// failing; a failure here is told once, by the exception. A user who asks
// for them with EGL_LOG_LEVEL still gets them.
void OffscreenGL::quietDriver() {
    if (!std::getenv("EGL_LOG_LEVEL")) setenv("EGL_LOG_LEVEL", "fatal", 0);
}

void OffscreenGL::create(int samples) {
    const int width = width_, height = height_;
    quietDriver();
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) fail("eglGetPlatformDisplayEXT missing");
    EGLDisplay dpy =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) fail("no surfaceless display");
    if (!eglInitialize(dpy, nullptr, nullptr)) fail("eglInitialize");
    display_ = dpy;

    // Depth 24 and stencil 8, as the viewer's window has them
    // (FltkAdaptor::kMode): EGL lists the shallowest depth buffer first, and
    // the polygon offset that keeps a plane's polygons behind its lines and
    // points is counted in steps of the depth buffer.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_ALPHA_SIZE,
                                    8,
                                    EGL_DEPTH_SIZE,
                                    24,
                                    EGL_STENCIL_SIZE,
                                    8,
                                    EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_BIT,
                                    EGL_SAMPLE_BUFFERS,
                                    samples > 0 ? 1 : 0,
                                    EGL_SAMPLES,
                                    samples,
                                    EGL_NONE};
    EGLConfig config;
    EGLint n = 0;
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &n) || n < 1)
        fail(samples > 0 ? "no multisample pbuffer config" : "no pbuffer config");

    const EGLint pbufferAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(dpy, config, pbufferAttribs);
    if (surface_ == EGL_NO_SURFACE) fail("eglCreatePbufferSurface");

    if (!eglBindAPI(EGL_OPENGL_API)) fail("eglBindAPI");
    // No profile attributes: a compatibility context, immediate mode included.
    context_ = eglCreateContext(dpy, config, EGL_NO_CONTEXT, nullptr);
    if (context_ == EGL_NO_CONTEXT) fail("eglCreateContext");
    if (!eglMakeCurrent(dpy, surface_, surface_, context_)) fail("eglMakeCurrent");

    // Guard against a GL library that is not dispatching to this context
    // (it would silently draw nothing).
    if (!glGetString(GL_VERSION)) fail("GL calls do not reach the EGL context");
    glViewport(0, 0, width, height);
}

void OffscreenGL::release() {
    if (!display_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, context_);
    if (surface_) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
    display_ = surface_ = context_ = nullptr;
}
