// What the palette window shows after its buttons change state and change
// back: exactly what it showed before, with no stale pixel left by a redraw
// (the corners of rounded boxes, a label lying outside its widget).
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/ui/ShownPaletteFixture.h"

namespace {

// Where two pictures of the window differ: how many pixels, and their
// bounding box.
std::string differences(const std::vector<Rgb>& a, const std::vector<Rgb>& b, int width) {
    if (a.size() != b.size())
        return "pictures of " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
               " pixels";
    int count = 0, left = width, top = 1 << 30, right = -1, bottom = -1;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
        ++count;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    if (count == 0) return "none";
    std::ostringstream os;
    os << count << " pixels in x " << left << ".." << right << ", y " << top << ".." << bottom;
    return os.str();
}

}  // namespace

// Every radio and toggle button to another choice and back, each set ending
// on its first choice, and "Reset" pressed; the colour dialogs are
// cancelled, so that nothing but the drawing can change.
TEST_F(ShownPaletteTest, ButtonsChangedAndBackLeaveNoStalePixel) {
    ScriptedChooser::accept = false;
    Fl_Widget* const startFocus = Fl::focus();
    // A capture that failed, or read something other than the shown palette
    // (a blank or unmapped window), would compare equal to itself: the
    // palette's picture has its background, black labels, white fields and
    // the coloured buttons. A busy machine may take long to draw it first.
    const auto drawn = [](const std::vector<Rgb>& picture) {
        return std::set<Rgb>(picture.begin(), picture.end()).size() >= 8u;
    };
    std::vector<Rgb> before = pixels();
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !drawn(before) && std::chrono::steady_clock::now() < until;)
        before = pixels();
    ASSERT_TRUE(drawn(before)) << "the capture does not show the palette after 60 s";

    ControlPalette& p = palette;
    const std::vector<Fl_Widget*> clicks = {
        p.planeButton,
        p.sphereButton,
        p.densityNaturalButton,
        p.slowCentralGrowthButton,
        p.densityUniformButton,
        p.fixedSpiralsButton,  // activates "Espirales fijas"
        p.spiralTargetPolygonsButton,
        p.spiralTargetLinesButton,
        p.spiralButtons[0],
        p.spiralButtons[0],
        p.spiralButtons[15],
        p.spiralButtons[15],
        p.adaptiveSpiralsButton,
        p.showLinesButton,
        p.showLinesButton,
        p.showPolygonsButton,
        p.showPolygonsButton,
        p.showPointsButton,
        p.showPointsButton,
        p.pointColourFlowButton,
        p.pointColourButton,
        p.lineMarkerColourButton,
        p.lineColourFlowButton,
        p.lineColourButton,
        p.flatLineShadingButton,
        p.flatLineShadingButton,
        p.polygonMarkerColourButton,
        p.polygonColourButton,
        p.polygonColourFlowButton,
        p.flatPolygonShadingButton,
        p.flatPolygonShadingButton,
        p.overlayButton,
        p.overlayButton,
        p.lightingButton,
        p.lightingButton,
        p.resetButton,
    };
    for (Fl_Widget* w : clicks) click(w);
    Fl::focus(startFocus);  // the clicked buttons took the keyboard focus

    // A stale pixel stays: the picture is read until it is the first one
    // again, for a while (the X server may still be taking the drawing).
    std::vector<Rgb> after = pixels();
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         after != before && std::chrono::steady_clock::now() < until;)
        after = pixels();
    EXPECT_EQ(differences(before, after, window->w()), "none");
}
