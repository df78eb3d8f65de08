// icon_sheet: renders every icon of ui/Icons.cpp into one binary PPM for
// review, in construction order, left to right and top to bottom. Each icon
// appears enlarged over a checkerboard (which shows through its transparent
// pixels) and, below that, at its real size on the buttons' grey.
//
//   icon_sheet sheet.ppm && convert sheet.ppm docs/icons.png
//
// It decodes the pixmap data itself (as the icon tests do), so it needs no
// display.

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "tests/ui/DecodedPixmap.h"
#include "ui/Icons.h"

namespace {

using Rgb8 = std::array<std::uint8_t, 3>;

class Sheet {
  public:
    Sheet(int w, int h) : w_(w), h_(h), pixels_(w * h, Rgb8{235, 235, 235}) {}

    void put(int x, int y, const Rgb8& c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) pixels_[y * w_ + x] = c;
    }

    // A key missing from the colour map (which the icon tests rule out)
    // shows as the background rather than reading outside the map.
    void icon(const DecodedPixmap& d, int x0, int y0, int scale, bool checker) {
        for (int y = 0; y < d.h * scale; ++y)
            for (int x = 0; x < d.w * scale; ++x) {
                const int u = x / scale, v = y / scale;
                const bool light = ((x / 4) + (y / 4)) % 2 == 0;
                const Rgb8 back = checker ? (light ? Rgb8{255, 255, 255} : Rgb8{200, 200, 200})
                                          : Rgb8{0x6a, 0x6a, 0x6a};
                const bool shown = d.pixels[v * d.w + u] >= 0 && !d.transparentAt(u, v);
                put(x0 + x, y0 + y, shown ? d.at(u, v).rgb : back);
            }
    }

    bool save(const char* path) const {
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << w_ << ' ' << h_ << "\n255\n";
        for (const Rgb8& p : pixels_) out.write(reinterpret_cast<const char*>(p.data()), 3);
        return static_cast<bool>(out);
    }

  private:
    int w_, h_;
    std::vector<Rgb8> pixels_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icon_sheet <output .ppm>\n";
        return 2;
    }
    const std::array<const Fl_Pixmap*, 19> all{
        &planeIcon,      &sphereIcon,          &sqrtIcon,         &linearIcon,
        &squareIcon,     &adaptiveSpiralsIcon, &fixedSpiralsIcon, &linesIcon,
        &polygonsIcon,   &pointsIcon,          &flowOffsetStrip,  &colourFlowIcon,
        &pointSizeWedge, &markerColourIcon,    &lineWidthWedge,   &flatSmoothIcon,
        &bulbOnIcon,     &bulbOffIcon,         &aboutLogo};
    constexpr int width = 1100, gap = 16;
    // Lay out first to know the height, then draw.
    struct Place {
        int x, y, scale;
    };
    std::vector<Place> places;
    int x = gap, y = gap, rowHeight = 0;
    for (const Fl_Pixmap* p : all) {
        const int scale = p->w() > 100 ? 3 : p->w() > 50 ? 4 : 6;
        const int w = p->w() * scale, h = p->h() * scale + 4 + p->h();
        if (x + w + gap > width) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.push_back({x, y, scale});
        x += w + gap;
        rowHeight = std::max(rowHeight, h);
    }
    Sheet sheet(width, y + rowHeight + gap);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const DecodedPixmap d = DecodedPixmap::from(*all[i]);
        const Place& at = places[i];
        sheet.icon(d, at.x, at.y, at.scale, true);
        sheet.icon(d, at.x, at.y + d.h * at.scale + 4, 1, false);
    }
    if (!sheet.save(argv[1])) {
        std::cerr << "icon_sheet: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
