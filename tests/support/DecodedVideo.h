// A video file read back with FFmpeg's libavformat and libavcodec, every
// frame converted to 8-bit RGB by the colour matrix the stream names, for
// comparing a written video with the pictures it was made of.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct DecodedVideo {
    std::string error;  // empty when the file was read to its end
    std::string codec;  // FFmpeg's decoder name: h264, vp9, gif, apng
    int width = 0, height = 0;
    // Each frame's start in seconds, from the container's timestamps.
    std::vector<double> starts;
    std::vector<std::vector<std::uint8_t>> frames;  // RGB, rows top to bottom

    static DecodedVideo read(const std::filesystem::path& path);
};

// The mean absolute difference of two RGB pictures, per channel value (0 to
// 255); 255 when their sizes differ.
double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);
