// The nineteen images: their sizes, colour counts and transparency as the
// toolkit will read them, and the pictures whose geometry is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/DecodedPixmap.h"
#include "ui/Icons.h"

namespace {

struct Expected {
    const Fl_Pixmap* pixmap;
    const char* name;
    int w, h, colours;
    bool transparent;
};

const Expected table[] = {
    {&planeIcon, "planeIcon", 32, 32, 114, true},
    {&sphereIcon, "sphereIcon", 32, 32, 255, true},
    {&sqrtIcon, "sqrtIcon", 32, 32, 2, true},
    {&linearIcon, "linearIcon", 32, 32, 2, true},
    {&squareIcon, "squareIcon", 32, 32, 2, true},
    {&adaptiveSpiralsIcon, "adaptiveSpiralsIcon", 32, 32, 256, true},
    {&fixedSpiralsIcon, "fixedSpiralsIcon", 32, 32, 256, true},
    {&linesIcon, "linesIcon", 32, 32, 2, true},
    {&polygonsIcon, "polygonsIcon", 32, 32, 8, true},
    {&pointsIcon, "pointsIcon", 32, 32, 3, true},
    {&flowOffsetStrip, "flowOffsetStrip", 42, 12, 73, true},
    {&colourFlowIcon, "colourFlowIcon", 32, 32, 255, true},
    {&pointSizeWedge, "pointSizeWedge", 84, 12, 2, true},
    {&markerColourIcon, "markerColourIcon", 32, 32, 122, true},
    {&lineWidthWedge, "lineWidthWedge", 84, 12, 2, true},
    {&flatSmoothIcon, "flatSmoothIcon", 32, 32, 30, true},
    {&bulbOnIcon, "bulbOnIcon", 32, 32, 230, true},
    {&bulbOffIcon, "bulbOffIcon", 32, 32, 216, true},
    {&aboutLogo, "aboutLogo", 192, 64, 64, false},
};

void PrintTo(const Expected& e, std::ostream* os) {
    *os << e.name;
}

class IconData : public testing::TestWithParam<Expected> {};

TEST_P(IconData, HeaderSizeAndColourCountAreExact) {
    const Expected& e = GetParam();
    const Fl_Pixmap& p = *e.pixmap;
    EXPECT_EQ(p.w(), e.w);
    EXPECT_EQ(p.h(), e.h);
    // Header, one colour-map string, one string per row.
    EXPECT_EQ(p.count(), e.h + 2);
    const std::string header =
        std::to_string(e.w) + ' ' + std::to_string(e.h) + " -" + std::to_string(e.colours) + " 1";
    EXPECT_STREQ(p.data()[0], header.c_str());
}

TEST_P(IconData, ColourMapListsDistinctKeysAndColours) {
    const Expected& e = GetParam();
    const DecodedPixmap d = DecodedPixmap::from(*e.pixmap);
    ASSERT_EQ(static_cast<int>(d.colours.size()), e.colours);
    EXPECT_EQ(d.firstIsTransparent, e.transparent);

    std::set<unsigned char> keys;
    std::set<std::array<std::uint8_t, 3>> opaque;
    for (std::size_t i = 0; i < d.colours.size(); ++i) {
        EXPECT_TRUE(keys.insert(d.colours[i].key).second) << "key repeated at " << i;
        if (i > 0 || !d.firstIsTransparent) opaque.insert(d.colours[i].rgb);
    }
    // The count is of real colours: no two opaque entries alike.
    EXPECT_EQ(static_cast<int>(opaque.size()), e.colours - (e.transparent ? 1 : 0));
    // Only the first entry may be keyed by a space (any other would be opaque
    // to the toolkit while looking transparent to a reader).
    for (std::size_t i = 1; i < d.colours.size(); ++i) EXPECT_NE(d.colours[i].key, ' ');
}

TEST_P(IconData, EveryRowHasOneListedKeyPerPixelAndEveryColourIsUsed) {
    const Expected& e = GetParam();
    const DecodedPixmap d = DecodedPixmap::from(*e.pixmap);
    ASSERT_EQ(static_cast<int>(d.pixels.size()), e.w * e.h);
    std::vector<int> uses(d.colours.size(), 0);
    for (int y = 0; y < e.h; ++y) {
        // Rows are read by width; each literal ends right there.
        EXPECT_EQ(e.pixmap->data()[2 + y][e.w], '\0') << "row " << y;
        for (int x = 0; x < e.w; ++x) {
            const int i = d.pixels[y * e.w + x];
            ASSERT_GE(i, 0) << "unlisted key at " << x << ", " << y;
            ++uses[i];
        }
    }
    for (std::size_t i = 0; i < uses.size(); ++i) EXPECT_GT(uses[i], 0) << "colour " << i;
}

INSTANTIATE_TEST_SUITE_P(AllNineteen, IconData, testing::ValuesIn(table),
                         [](const testing::TestParamInfo<Expected>& info) {
                             return std::string(info.param.name);
                         });

// The opaque runs of a wedge's columns, left to right: {first column, width,
// top row, bottom row}; each run must be a solid rectangle.
struct Run {
    int x, w, top, bottom;
};

std::vector<Run> solidRuns(const DecodedPixmap& d) {
    std::vector<Run> runs;
    for (int x = 0; x < d.w; ++x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < d.h; ++y)
            if (!d.transparentAt(x, y)) {
                if (top < 0) top = y;
                bottom = y;
            }
        if (top < 0) continue;
        for (int y = top; y <= bottom; ++y)
            EXPECT_FALSE(d.transparentAt(x, y)) << "hole at " << x << ", " << y;
        if (!runs.empty() && runs.back().x + runs.back().w == x) {
            Run& r = runs.back();
            EXPECT_EQ(r.top, top) << "column " << x;
            EXPECT_EQ(r.bottom, bottom) << "column " << x;
            ++r.w;
        } else {
            runs.push_back({x, 1, top, bottom});
        }
    }
    return runs;
}

TEST(IconPictures, PointSizeWedgeIsTenSquaresGrowingOnOneBaseline) {
    const DecodedPixmap d = DecodedPixmap::from(pointSizeWedge);
    const auto runs = solidRuns(d);
    ASSERT_EQ(runs.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(runs[i].w, i + 1);
        EXPECT_EQ(runs[i].bottom - runs[i].top + 1, i + 1);
        EXPECT_EQ(runs[i].bottom, runs[0].bottom);
    }
}

TEST(IconPictures, LineWidthWedgeIsTenBarsTenHighGrowingInWidth) {
    const DecodedPixmap d = DecodedPixmap::from(lineWidthWedge);
    const auto runs = solidRuns(d);
    ASSERT_EQ(runs.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(runs[i].w, i + 1);
        EXPECT_EQ(runs[i].bottom - runs[i].top + 1, 10);
    }
}

TEST(IconPictures, WedgesAreBlack) {
    for (const Fl_Pixmap* p : {&pointSizeWedge, &lineWidthWedge}) {
        const DecodedPixmap d = DecodedPixmap::from(*p);
        EXPECT_EQ(d.colours[1].rgb, (std::array<std::uint8_t, 3>{0, 0, 0}));
    }
}

// The red dots of pointsIcon are separate 3 x 3 squares; the black is only in
// the corners.
TEST(IconPictures, PointsAreSeparateRedThreeByThreeDots) {
    const DecodedPixmap d = DecodedPixmap::from(pointsIcon);
    const auto isRed = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= d.w || y >= d.h || d.transparentAt(x, y)) return false;
        const auto& c = d.at(x, y).rgb;
        return c[0] > 150 && c[1] < 80 && c[2] < 80;
    };
    std::vector<std::vector<bool>> seen(d.h, std::vector<bool>(d.w, false));
    int dots = 0;
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            if (!isRed(x, y) || seen[y][x]) continue;
            // (x, y) is the top-left of a dot: the 3 x 3 is red, its ring is not.
            ++dots;
            for (int v = -1; v <= 3; ++v)
                for (int u = -1; u <= 3; ++u) {
                    const bool inside = u >= 0 && u < 3 && v >= 0 && v < 3;
                    EXPECT_EQ(isRed(x + u, y + v), inside) << "dot at " << x << ", " << y;
                    if (inside && y + v < d.h && x + u < d.w) seen[y + v][x + u] = true;
                }
        }
    EXPECT_GE(dots, 8);
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            if (d.transparentAt(x, y) || isRed(x, y)) continue;
            EXPECT_EQ(d.at(x, y).rgb, (std::array<std::uint8_t, 3>{0, 0, 0}));
            const bool corner = (x < 5 || x > 26) && (y < 5 || y > 26);
            EXPECT_TRUE(corner) << "black away from the corners at " << x << ", " << y;
        }
}

// The tones down one column of flatSmoothIcon's panel, in order, each run of
// equal pixels counted once.
std::vector<std::array<std::uint8_t, 3>> tonesDown(const DecodedPixmap& d, int x) {
    std::vector<std::array<std::uint8_t, 3>> tones;
    for (int y = 0; y < d.h; ++y) {
        if (d.transparentAt(x, y)) continue;
        if (tones.empty() || tones.back() != d.at(x, y).rgb) tones.push_back(d.at(x, y).rgb);
    }
    return tones;
}

int brightness(const std::array<std::uint8_t, 3>& c) {
    return c[0] + c[1] + c[2];
}

// Away from the zigzag, the left panel is two flat tones and the right four,
// light above dark.
TEST(IconPictures, FlatSmoothPanelsAreTwoAndFourTonesLightToDark) {
    const DecodedPixmap d = DecodedPixmap::from(flatSmoothIcon);
    for (const auto& [x, count] : {std::pair{4, 2u}, std::pair{28, 4u}}) {
        const auto tones = tonesDown(d, x);
        ASSERT_EQ(tones.size(), count) << "column " << x;
        for (std::size_t i = 1; i < tones.size(); ++i)
            EXPECT_LT(brightness(tones[i]), brightness(tones[i - 1])) << "column " << x;
    }
}

}  // namespace
