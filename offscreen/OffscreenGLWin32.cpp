#include "offscreen/OffscreenGL.h"

// Windows has no EGL: the context comes through WGL, a hidden window of
// the picture's size whose back buffer is drawn into and read back. The
// window is never shown, so nothing covers its pixels.

#include <GL/gl.h>
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr const wchar_t* kWindowClass = L"QuillowOffscreenGL";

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

void OffscreenGL::create(int samples) {
    // A multisampled pixel format needs WGL_ARB_pixel_format, which is not
    // looked up here.
    if (samples > 0) throw std::runtime_error("off-screen GL: multisampling is not available");
    registerWindowClass();
    // The outer size that gives a client area of width x height.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    RECT outer{0, 0, width_, height_};
    AdjustWindowRect(&outer, style, FALSE);
    HWND window = CreateWindowW(kWindowClass, L"", style, 0, 0, outer.right - outer.left,
                                outer.bottom - outer.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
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
