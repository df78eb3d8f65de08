#include "offscreen/OffscreenGL.h"

// Windows has no EGL: the context comes through WGL, on a small hidden
// window that only carries it. The picture is drawn into a framebuffer object
// of the asked size, so it is not bound by the screen (a window's client area
// is clamped to the largest size the desktop allows, and what lies beyond it
// would read back black). A driver without framebuffer objects, or whose
// buffers are smaller than the picture, is refused: a partial picture is
// never drawn.

#include <GL/gl.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr const wchar_t* kWindowClass = L"QuillowOffscreenGL";

// Framebuffer objects came with GL 3.0 (ARB_framebuffer_object) and, with
// the same values, as EXT_framebuffer_object before it; opengl32.dll exports
// only GL 1.1, so their entry points are looked up in the context.
constexpr GLenum kFramebuffer = 0x8D40;
constexpr GLenum kRenderbuffer = 0x8D41;
constexpr GLenum kColorAttachment0 = 0x8CE0;
constexpr GLenum kDepthAttachment = 0x8D00;
constexpr GLenum kFramebufferComplete = 0x8CD5;
constexpr GLenum kMaxRenderbufferSize = 0x84E8;
constexpr GLenum kRgba8 = 0x8058;
constexpr GLenum kDepthComponent24 = 0x81A6;
// ARB_clip_control (GL 4.5).
constexpr GLenum kUpperLeft = 0x8CA2;
constexpr GLenum kNegativeOneToOne = 0x935E;

struct FramebufferCalls {
    void(APIENTRY* genFramebuffers)(GLsizei, GLuint*);
    void(APIENTRY* bindFramebuffer)(GLenum, GLuint);
    void(APIENTRY* genRenderbuffers)(GLsizei, GLuint*);
    void(APIENTRY* bindRenderbuffer)(GLenum, GLuint);
    void(APIENTRY* renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei);
    void(APIENTRY* framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint);
    GLenum(APIENTRY* checkFramebufferStatus)(GLenum);
};

template <typename F>
bool lookUp(F& f, const std::string& name) {
    // Some drivers answer a missing name with a small number, not null.
    const auto p = reinterpret_cast<std::intptr_t>(wglGetProcAddress(name.c_str()));
    if (p >= -1 && p <= 3) return false;
    f = reinterpret_cast<F>(p);
    return true;
}

// The calls under their GL 3.0 names, else under the extension's, or nothing.
bool lookUpFramebufferCalls(FramebufferCalls& c) {
    for (const char* suffix : {"", "EXT"}) {
        const std::string s = suffix;
        if (lookUp(c.genFramebuffers, "glGenFramebuffers" + s) &&
            lookUp(c.bindFramebuffer, "glBindFramebuffer" + s) &&
            lookUp(c.genRenderbuffers, "glGenRenderbuffers" + s) &&
            lookUp(c.bindRenderbuffer, "glBindRenderbuffer" + s) &&
            lookUp(c.renderbufferStorage, "glRenderbufferStorage" + s) &&
            lookUp(c.framebufferRenderbuffer, "glFramebufferRenderbuffer" + s) &&
            lookUp(c.checkFramebufferStatus, "glCheckFramebufferStatus" + s))
            return true;
    }
    return false;
}

[[noreturn]] void fail(const char* what) {
    char msg[160];
    std::snprintf(msg, sizeof msg, "off-screen GL: %s (Windows error %lu)", what, GetLastError());
    throw std::runtime_error(msg);
}

void registerWindowClass() {
    WNDCLASSW wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWindowClass;
    // A second registration in the same process fails harmlessly.
    if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) fail("RegisterClass");
}

}  // namespace

const char* OffscreenGL::requirement() {
    return "an OpenGL driver with framebuffer objects";
}

void OffscreenGL::quietDriver() {}  // WGL has nothing to say on its own

void OffscreenGL::create(int samples) {
    // A multisampled pixel format needs WGL_ARB_pixel_format, which is not
    // looked up here.
    if (samples > 0) throw std::runtime_error("off-screen GL: multisampling is not available");
    registerWindowClass();
    // The window only carries the context: its own pixels are never read.
    HWND window = CreateWindowW(kWindowClass, L"", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0,
                                0, 16, 16, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) fail("CreateWindow");
    display_ = window;
    HDC dc = GetDC(window);
    if (!dc) fail("GetDC");
    surface_ = dc;

    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cAlphaBits = 8;
    pfd.cDepthBits = 24;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &pfd);
    if (!format || !SetPixelFormat(dc, format, &pfd)) fail("no pixel format");

    HGLRC context = wglCreateContext(dc);
    if (!context) fail("wglCreateContext");
    context_ = context;
    if (!wglMakeCurrent(dc, context)) fail("wglMakeCurrent");
    if (!glGetString(GL_VERSION)) fail("GL calls do not reach the WGL context");

    FramebufferCalls gl{};
    if (!lookUpFramebufferCalls(gl))
        throw std::runtime_error("off-screen GL: the driver has no framebuffer objects");
    // The picture must fit whole into the driver's buffers and viewport.
    GLint maxBuffer = 0, maxViewport[2] = {0, 0};
    glGetIntegerv(kMaxRenderbufferSize, &maxBuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    const int most = std::min<int>(maxBuffer, std::min(maxViewport[0], maxViewport[1]));
    if (width_ > most || height_ > most) {
        char msg[160];
        std::snprintf(msg, sizeof msg,
                      "off-screen GL: the driver draws at most %dx%d pixels, not %dx%d", most, most,
                      width_, height_);
        throw std::runtime_error(msg);
    }
    GLuint framebuffer = 0, buffers[2] = {0, 0};  // freed with the context
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(kFramebuffer, framebuffer);
    gl.genRenderbuffers(2, buffers);
    gl.bindRenderbuffer(kRenderbuffer, buffers[0]);
    gl.renderbufferStorage(kRenderbuffer, kRgba8, width_, height_);
    gl.framebufferRenderbuffer(kFramebuffer, kColorAttachment0, kRenderbuffer, buffers[0]);
    gl.bindRenderbuffer(kRenderbuffer, buffers[1]);
    gl.renderbufferStorage(kRenderbuffer, kDepthComponent24, width_, height_);
    gl.framebufferRenderbuffer(kFramebuffer, kDepthAttachment, kRenderbuffer, buffers[1]);
    if (glGetError() == GL_OUT_OF_MEMORY)
        throw std::runtime_error("off-screen GL: no memory for the picture's buffers");
    if (gl.checkFramebufferStatus(kFramebuffer) != kFramebufferComplete)
        throw std::runtime_error("off-screen GL: the driver cannot draw a picture of this size");
    glDrawBuffer(kColorAttachment0);
    readBuffer_ = kColorAttachment0;
    // A window's buffer is drawn with its rows from the top, a framebuffer
    // object's from the bottom, and the rasteriser's rounding follows that
    // order: drawn from the top as well, the picture has exactly the pixels
    // of a window (and of the Linux build's pbuffer), not some off by one.
    void(APIENTRY * clipControl)(GLenum, GLenum) = nullptr;
    if (lookUp(clipControl, "glClipControl")) {
        clipControl(kUpperLeft, kNegativeOneToOne);
        topRowFirst_ = glGetError() == GL_NO_ERROR;
    }
    glViewport(0, 0, width_, height_);
}

void OffscreenGL::release() {
    if (context_) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(static_cast<HGLRC>(context_));
    }
    if (surface_) ReleaseDC(static_cast<HWND>(display_), static_cast<HDC>(surface_));
    if (display_) DestroyWindow(static_cast<HWND>(display_));
    display_ = surface_ = context_ = nullptr;
}
