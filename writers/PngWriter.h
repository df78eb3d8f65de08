// Writes RGB pictures as PNG files with libpng.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

class PngWriter {
  public:
    // rgb: width x height pixels, rows top to bottom. False on a write error,
    // with errno telling why (ENOMEM where libpng ran out of memory). libpng
    // itself prints nothing.
    static bool write(std::FILE* out, int width, int height, const std::vector<std::uint8_t>& rgb);
};
