/*
 * Construction hands the platform's create() the sample count and, on any exception, calls
 * release() before rethrowing, so a half-made context is freed. Reads wait on glFinish() and take
 * readBuffer_; readPixels() returns rows bottom to top, reversing them when topRowFirst_ is set,
 * and pixelRgba() maps a top-based y onto the buffer's order.
 */
#include "offscreen/OffscreenGL.h"

#if defined(_WIN32)
#include <windows.h>  // before GL/gl.h, which needs its calling conventions
#endif
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

// The context itself (create and release) comes from one file per platform:
// EGL on Linux, WGL on Windows.

OffscreenGL::OffscreenGL(int width, int height, int samples) : width_(width), height_(height) {
    try {
        create(samples);
    } catch (...) {
        release();  // whatever was made before the failure
        throw;
    }
}

OffscreenGL::~OffscreenGL() {
    release();
}

std::vector<std::uint8_t> OffscreenGL::readPixels() const {
    std::vector<std::uint8_t> buf(static_cast<std::size_t>(width_) * height_ * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(readBuffer_);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    if (topRowFirst_) {
        const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(width_) * 4;
        // Swaps row y with its mirror for the first height/2 rows: with height 5, rows 0 and 4,
        // then 1 and 3, leaving row 2 where it is.
        for (std::ptrdiff_t y = 0; y < height_ / 2; ++y)
            std::swap_ranges(buf.begin() + y * row, buf.begin() + (y + 1) * row,
                             buf.begin() + (height_ - 1 - y) * row);
    }
    return buf;
}

OffscreenGL::Rgb OffscreenGL::pixel(int x, int y) const {
    const Rgba p = pixelRgba(x, y);
    return {p.r, p.g, p.b};
}

OffscreenGL::Rgba OffscreenGL::pixelRgba(int x, int y) const {
    std::uint8_t p[4] = {0, 0, 0, 0};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(readBuffer_);
    // With rows bottom first and height 100, y 0 reads row 99.
    glReadPixels(x, topRowFirst_ ? y : height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

void OffscreenGL::savePPM(const std::string& path) const {
    const auto buf = readPixels();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", width_, height_);
    // PPM wants the top row first, so the bottom-first rows are written from the last.
    for (int y = height_ - 1; y >= 0; --y)
        for (int x = 0; x < width_; ++x)
            std::fwrite(&buf[(static_cast<std::size_t>(y) * width_ + x) * 4], 1, 3, f);
    std::fclose(f);
}
