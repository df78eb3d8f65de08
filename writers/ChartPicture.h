// The parastichy chart as a picture (RGB pixels, for a PNG), drawn with
// cairo: its lines, and its text set by FreeType from the system's fonts
// through fontconfig. The same model and layout as the chart's SVG. Builds
// without cairo (the Windows build) have no picture: available() is false.
#pragma once

#include <cstdint>
#include <vector>

struct ParastichyChart;

class ChartPicture {
  public:
    static bool available();
    // width x height pixels, rows top to bottom, 3 bytes each; empty when
    // no picture can be drawn (unavailable, or out of memory).
    static std::vector<std::uint8_t> draw(const ParastichyChart& chart, int width, int height);
};
