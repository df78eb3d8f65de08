// A PNG file read back as 8-bit RGB, for comparing a written picture with
// the pixels GL drew.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, 3 bytes a pixel

    // The picture in path, converted to RGB; 0 x 0 with no pixels when the
    // file is missing or not a readable PNG.
    static PngImage read(const std::filesystem::path& path);
};

// How many pixels differ between two RGB pictures (3 bytes a pixel), over
// the length they share.
int differingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);
