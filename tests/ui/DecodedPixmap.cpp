/*
 * Decodes a pixmap's header, colour map and rows straight from its strings. Only the compressed
 * form is decoded: a negative colour count, one character per pixel and a positive size. Any other
 * header returns with just the header fields set.
 */
#include "tests/ui/DecodedPixmap.h"

#include <cstdio>

DecodedPixmap DecodedPixmap::from(const Fl_Pixmap& pixmap) {
    const char* const* data = pixmap.data();
    DecodedPixmap d;
    std::sscanf(data[0], "%d %d %d %d", &d.w, &d.h, &d.colourCount, &d.charsPerPixel);
    if (d.colourCount >= 0 || d.charsPerPixel != 1 || d.w <= 0 || d.h <= 0) return d;
    // The map is read by count, as the toolkit does: colour bytes may be NUL.
    const auto* map = reinterpret_cast<const unsigned char*>(data[1]);
    std::array<int, 256> slot;
    slot.fill(-1);
    // Each map entry is four bytes: the key, then red, green and blue.
    for (int i = 0; i < -d.colourCount; ++i) {
        const unsigned char* entry = map + 4 * i;
        d.colours.push_back({entry[0], {entry[1], entry[2], entry[3]}});
        // With a repeated key the first entry wins, and a pixel whose key is unlisted keeps -1.
        if (slot[entry[0]] < 0) slot[entry[0]] = i;
    }
    d.firstIsTransparent = !d.colours.empty() && d.colours[0].key == ' ';
    for (int y = 0; y < d.h; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(data[2 + y]);
        for (int x = 0; x < d.w; ++x) d.pixels.push_back(slot[row[x]]);
    }
    return d;
}
