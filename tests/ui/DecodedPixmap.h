// Reads a pixmap in the toolkit's compressed colour-map form straight from its
// data, independently of the toolkit, so tests can check the data and compare
// what the toolkit draws with it.
#pragma once

#include <FL/Fl_Pixmap.H>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedPixmap {
    struct Colour {
        unsigned char key;
        std::array<std::uint8_t, 3> rgb;
    };

    // From the header "W H NCOLOURS CHARS_PER_PIXEL".
    int w = 0, h = 0, colourCount = 0, charsPerPixel = 0;
    std::vector<Colour> colours;      // the colour map, in order
    std::vector<int> pixels;          // index into colours per pixel, row by row; -1: no such key
    bool firstIsTransparent = false;  // the toolkit's rule: only a first entry keyed by a space

    static DecodedPixmap from(const Fl_Pixmap& pixmap);

    bool transparentAt(int x, int y) const { return firstIsTransparent && pixels[y * w + x] == 0; }
    const Colour& at(int x, int y) const { return colours[pixels[y * w + x]]; }
};
