// A legacy-compatible (immediate mode) OpenGL context without X: EGL's
// surfaceless Mesa platform with a pbuffer of the requested size. The context
// is current on construction and released on destruction. Construction throws
// std::runtime_error where no such context can be made (no EGL, or a driver
// without the surfaceless platform).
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
};
