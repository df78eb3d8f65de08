// Builds without cairo: no chart picture (the SVG has the chart).
#include "writers/ChartPicture.h"

bool ChartPicture::available() {
    return false;
}

std::vector<std::uint8_t> ChartPicture::draw(const ParastichyChart&, int, int) {
    return {};
}
