// `quillow-export --chart FILE.png` shows the chart: its step lines in their
// colours where the model puts them, the zones' band, and text (the title,
// the numbers, the axis label) in the font. The model is made here from
// the same options through the tool's own code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "export/ExportOptions.h"
#include "export/ExportScene.h"
#include "phyllotaxis/ParastichyChart.h"
#include "tests/export/ExportTool.h"
#include "tests/support/PngImage.h"

namespace {

struct Pixel {
    int r, g, b;
};

Pixel at(const PngImage& p, int x, int y) {
    const std::uint8_t* q = &p.rgb[(std::size_t(y) * p.width + x) * 3];
    return {q[0], q[1], q[2]};
}

bool bluish(Pixel p) {
    return p.b > 150 && p.r < 90;
}
bool reddish(Pixel p) {
    return p.r > 150 && p.b < 90;
}
bool dark(Pixel p) {
    return p.r + p.g + p.b < 300;
}

// A pixel of the kind within a pixel above or below (y) of the line.
template <class Is>
bool nearRow(const PngImage& p, int x, double y, Is is) {
    for (int dy = -1; dy <= 1; ++dy)
        if (is(at(p, x, int(std::floor(y)) + dy))) return true;
    return false;
}

int darkIn(const PngImage& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) n += dark(at(p, x, y));
    return n;
}

class ChartPng : public ExportTool {};

TEST_F(ChartPng, ShowsTheModelsStepsZonesAndText) {
    const std::string args = "--plane --divergence lucas --points 3000 --size 900x560";
    const Result r = run(args + " --chart c.png");
    ASSERT_EQ(r.status, 0) << r.err;
    const PngImage png = PngImage::read(file("c.png"));
    ASSERT_EQ(png.width, 900);
    ASSERT_EQ(png.height, 560);

    const std::vector<const char*> argv = {"quillow-export", "--plane", "--divergence", "lucas",
                                           "--points",       "3000",    "--size",       "900x560",
                                           "--chart",        "c.svg"};
    ExportOptions options;
    ASSERT_FALSE(ExportOptions::parse(int(argv.size()), argv.data(), options));
    const ExportScene scene(options);
    const ParastichyChart chart(scene.surface());
    const ParastichyChart::Layout l = chart.layout(900, 560);

    int wide = 0;
    for (const ParastichyChart::Step& st : chart.steps) {
        const double x0 = l.x(chart, st.from), x1 = l.x(chart, st.to);
        if (x1 - x0 < 40.0) continue;
        ++wide;
        const int x = int((x0 + x1) / 2);
        SCOPED_TRACE(std::to_string(st.smaller) + "/" + std::to_string(st.larger));
        EXPECT_TRUE(nearRow(png, x, l.y(chart, st.smaller), bluish));
        EXPECT_TRUE(nearRow(png, x, l.y(chart, st.larger), reddish));
        // Halfway between the two lines: neither.
        const Pixel between = at(png, x, int((l.y(chart, st.smaller) + l.y(chart, st.larger)) / 2));
        EXPECT_FALSE(bluish(between) || reddish(between));
    }
    EXPECT_GE(wide, 3);
    // The zones' band: yellow inside each wide zone.
    for (std::size_t i = 0; i < chart.zones.size(); ++i) {
        const double x0 = l.x(chart, chart.zones[i].from), x1 = l.x(chart, chart.zones[i].to);
        if (x1 - x0 < 40.0) continue;
        const Pixel p = at(png, int(x1) - 3, int(l.bandTop + double(i % 3) * 12.0 + 5));
        EXPECT_TRUE(p.r > 200 && p.g > 150 && p.b < 100) << i;
    }
    // Text: the title over the plot, the numbers left of the axis, the
    // axis's label under the band; and none over the plain plot margin.
    EXPECT_GT(darkIn(png, int(l.left), 8, int(l.left) + 300, 30), 150);
    EXPECT_GT(darkIn(png, 0, int(l.y(chart, 29)) - 8, int(l.left) - 5, int(l.y(chart, 29)) + 6),
              10);
    EXPECT_GT(darkIn(png, 400, 540, 500, 560), 20);
    EXPECT_EQ(darkIn(png, 0, 0, int(l.left) - 10, 8), 0);
}

}  // namespace
