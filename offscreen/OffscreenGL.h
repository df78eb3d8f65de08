// A legacy-compatible (immediate mode) OpenGL context without a window on
// screen, drawing into buffers of the requested size: EGL's surfaceless Mesa
// platform with a pbuffer on Linux, a framebuffer object in a hidden
// window's WGL context on Windows. The context is current on construction
// and released on destruction. Construction throws std::runtime_error where
// no such context can be made, or not of this size: a picture is drawn whole
// or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OffscreenGL {
  public:
    // samples: 0 for single-sampled pixels (what a window of the program
    // shows), or a multisample count (pixels are resolved when read).
    OffscreenGL(int width, int height, int samples = 0);
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    // What the platform needs for a context, for a message that says why
    // there is none ("Mesa's EGL surfaceless platform").
    static const char* requirement();
    // Keeps the driver's own warnings off standard error (a failure is told
    // by the exception). Construction calls it; a program that makes a
    // context on a second thread calls it first on its own, since it may
    // set an environment variable.
    static void quietDriver();

    int width() const { return width_; }
    int height() const { return height_; }

    // RGBA bytes of the back buffer, rows bottom to top (glReadPixels order).
    std::vector<std::uint8_t> readPixels() const;
    // RGB of one pixel, x from the left, y from the top (screen order).
    struct Rgb {
        int r, g, b;
    };
    Rgb pixel(int x, int y) const;
    // The same pixel with its alpha, for checks of what a clear writes there.
    struct Rgba {
        int r, g, b, a;
        bool operator==(const Rgba&) const = default;
    };
    Rgba pixelRgba(int x, int y) const;

    // Writes the buffer as a binary PPM (for looking at a failing test).
    void savePPM(const std::string& path) const;

  private:
    void create(int samples);
    void release();

    int width_, height_;
    void* display_ = nullptr;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    // The colour buffer that is drawn and read: the back buffer (GL_BACK),
    // or the framebuffer object's colour attachment on Windows.
    unsigned readBuffer_ = 0x0405;
    // Whether the buffer holds its top row first (drawn with the upper-left
    // origin of ARB_clip_control), which readPixels() turns round.
    bool topRowFirst_ = false;
};
