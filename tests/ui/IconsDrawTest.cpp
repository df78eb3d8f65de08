// Draws every image through the toolkit into an off-screen pixmap over two
// different backgrounds and compares each pixel with the data: the transparent
// colour must show the background, every other key its own colour. This is
// what proves that keys such as NUL, '"' or '\\' and colour bytes of zero
// survive as the toolkit reads them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/ui/DecodedPixmap.h"
#include "tests/ui/ToolkitPixels.h"
#include "ui/Icons.h"

namespace {

struct Named {
    Fl_Pixmap* pixmap;
    const char* name;
};

void PrintTo(const Named& n, std::ostream* os) {
    *os << n.name;
}

class IconDrawing : public testing::TestWithParam<Named> {
  protected:
    static void SetUpTestSuite() {
        // Exact colour comparisons need a true-colour visual of 24 bits.
        ASSERT_TRUE(openTrueColourDisplay());
    }
};

TEST_P(IconDrawing, ShowsEachKeysColourAndTheBackgroundThroughTheTransparentOne) {
    Fl_Pixmap& pixmap = *GetParam().pixmap;
    const DecodedPixmap d = DecodedPixmap::from(pixmap);
    ASSERT_EQ(static_cast<int>(d.pixels.size()), d.w * d.h);
    // Two backgrounds, so an opaque pixel that happens to match one of them
    // still shows up as opaque.
    for (const Rgb& background : {Rgb{0x6a, 0x6a, 0x6a}, Rgb{0x12, 0xc4, 0x3f}}) {
        const std::vector<Rgb> shown = drawOver(pixmap, background);
        int wrong = 0;
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x) {
                const Rgb expected = d.transparentAt(x, y) ? background : d.at(x, y).rgb;
                if (shown[y * d.w + x] != expected && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " key " << int(d.at(x, y).key);
            }
        EXPECT_EQ(wrong, 0);
    }
}

const Named all[] = {
    {&planeIcon, "planeIcon"},
    {&sphereIcon, "sphereIcon"},
    {&sqrtIcon, "sqrtIcon"},
    {&linearIcon, "linearIcon"},
    {&squareIcon, "squareIcon"},
    {&adaptiveSpiralsIcon, "adaptiveSpiralsIcon"},
    {&fixedSpiralsIcon, "fixedSpiralsIcon"},
    {&linesIcon, "linesIcon"},
    {&polygonsIcon, "polygonsIcon"},
    {&pointsIcon, "pointsIcon"},
    {&flowOffsetStrip, "flowOffsetStrip"},
    {&colourFlowIcon, "colourFlowIcon"},
    {&pointSizeWedge, "pointSizeWedge"},
    {&markerColourIcon, "markerColourIcon"},
    {&lineWidthWedge, "lineWidthWedge"},
    {&flatSmoothIcon, "flatSmoothIcon"},
    {&bulbOnIcon, "bulbOnIcon"},
    {&bulbOffIcon, "bulbOffIcon"},
    {&aboutLogo, "aboutLogo"},
};

INSTANTIATE_TEST_SUITE_P(AllNineteen, IconDrawing, testing::ValuesIn(all),
                         [](const testing::TestParamInfo<Named>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
