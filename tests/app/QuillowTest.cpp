// The assembled program in-process under X: what reaches which component,
// in which order, from start-up through the first frames, and how palette
// actions and mouse drags travel to the picture.
#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/StaticObjects.h"
#include "tests/app/ProgramDriver.h"
#include "tests/ui/SignalLog.h"

namespace {

using Rgb = std::array<int, 3>;

// Reads the frame being drawn (the back buffer); x, y from the lower left.
Rgb backBufferPixel(int x, int y) {
    unsigned char p[3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

// Whether the overlay's white text is in the frame being drawn: its line
// starts at (20, 22) from the lower left, 20-pixel bold letters.
bool overlayTextDrawn() {
    constexpr int x0 = 16, y0 = 16, w = 200, h = 32;
    std::vector<unsigned char> p(w * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, p.data());
    for (std::size_t i = 0; i < p.size(); i += 3)
        if (p[i] == 255 && p[i + 1] == 255 && p[i + 2] == 255) return true;
    return false;
}

void expectNear(const Rgb& got, const Rgb& want, const char* where) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 1) << where << ", channel " << c;
}

// The start-up background (0.5, 0.7, 0.9) in 8 bits.
const Rgb startBackground{128, 178, 230};

// Counts the emissions it is connected to and runs a test's check on each.
struct Probe : sigslot::has_slots<sigslot::multi_threaded_local> {
    std::function<void()> onCall;
    int calls = 0;
    void hit() {
        ++calls;
        if (onCall) onCall();
    }
    void hitCoordFrame(const Coord&, const FrameRef&) { hit(); }
    void hitCoord(const Coord&) { hit(); }
    void hitMouse(int, bool, int x, int y) {
        at.push_back({x, y});
        hit();
    }
    std::vector<std::array<int, 2>> at;  // hitMouse's positions
};

class AssembledProgram : public ::testing::Test {
  protected:
    ProgramDriver driver;
    Quillow& q = driver.program();
    ControlPalette& palette = q.palette;
};

// Every palette signal is logged from the moment the palette's connections
// exist, before the windows are built: an emission at start-up shows here even
// when it leaves the surface as it was (a default value, a mask query).
TEST(AssembledProgramStartUp, SendsTheSurfaceOnlyTheInitialPointCount) {
    std::unique_ptr<SignalLog> log;
    ProgramDriver driver([&](ControlPalette& p) { log = std::make_unique<SignalLog>(p); });
    Quillow& q = driver.program();
    ASSERT_TRUE(log);
    const std::vector<Emission> initialCount{{"pointCount", {4181}}};
    EXPECT_EQ(log->emissions, initialCount);

    // Nor is anything set on the surface directly: it is a surface that
    // received the point count and nothing else.
    FibSurface expected;
    expected.setPointCount(4181);
    const FibSurface& s = q.surface;

    EXPECT_EQ(s.requestedCount, 4181);
    EXPECT_EQ(s.points.count(), 4181);
    ASSERT_EQ(s.points.size(), expected.points.size());
    ASSERT_GT(s.points.size(), 0);
    for (int i = 0; i < s.points.size(); ++i)
        ASSERT_TRUE(s.points.position(i) == expected.points.position(i)) << "point " << i;
    EXPECT_EQ(s.sphere, expected.sphere);
    EXPECT_EQ(s.adaptive, expected.adaptive);
    EXPECT_EQ(s.points.uniform, expected.points.uniform);
    EXPECT_EQ(s.points.natural, expected.points.natural);
    EXPECT_EQ(s.points.slowCentre, expected.points.slowCentre);
    EXPECT_EQ(s.pointsVisible, expected.pointsVisible);
    EXPECT_EQ(s.linesVisible, expected.linesVisible);
    EXPECT_EQ(s.polygonsVisible, expected.polygonsVisible);
    EXPECT_EQ(s.pointFlow, expected.pointFlow);
    EXPECT_EQ(s.lineFlow, expected.lineFlow);
    EXPECT_EQ(s.lineMarker, expected.lineMarker);
    EXPECT_EQ(s.polygonFlow, expected.polygonFlow);
    EXPECT_EQ(s.polygonMarker, expected.polygonMarker);
    EXPECT_EQ(s.pointColour, expected.pointColour);
    EXPECT_EQ(s.lineColour, expected.lineColour);
    EXPECT_EQ(s.polygonColour, expected.polygonColour);
    EXPECT_EQ(s.pointFlowOffset, expected.pointFlowOffset);
    EXPECT_EQ(s.lineFlowOffset, expected.lineFlowOffset);
    EXPECT_EQ(s.polygonFlowOffset, expected.polygonFlowOffset);
    EXPECT_EQ(s.lineFlat, expected.lineFlat);
    EXPECT_EQ(s.polygonFlat, expected.polygonFlat);
    EXPECT_EQ(s.lineSpiralMask, expected.lineSpiralMask);
    EXPECT_EQ(s.polygonSpiralMask, expected.polygonSpiralMask);
    EXPECT_EQ(s.growthSpeed, expected.growthSpeed);  // the palette's slider would send 0.01
    EXPECT_EQ(s.period, expected.period);
    EXPECT_EQ(s.periodStep, expected.periodStep);
    EXPECT_EQ(s.pointLighting, expected.pointLighting);
    EXPECT_EQ(s.lineLighting, expected.lineLighting);
    EXPECT_EQ(s.polygonLighting, expected.polygonLighting);

    // Background and overlay keep their own start-up state.
    EXPECT_EQ(q.clearBuffers.colour, (Vec<float, 4>(0.5f, 0.7f, 0.9f, 0.0f)));
    EXPECT_FALSE(smallOSD.visible);
    EXPECT_EQ(smallOSD.text, "");

    // The palette's sizes would arrive as fractions of the GL ranges (slider
    // at 0: the smallest size) and be applied at the first draw.
    driver.show();
    ASSERT_TRUE(driver.runFrames(1));
    EXPECT_EQ(q.surface.pointSize, 3);
    EXPECT_EQ(q.surface.lineWidth, 1);
    EXPECT_EQ(log->emissions, initialCount) << "showing the windows and drawing send nothing";
}

TEST_F(AssembledProgram, FirstFrameAppliesSwapIntervalThenDrawsSceneThenOverlay) {
    palette.overlayButton->value(1);
    palette.overlayButton->do_callback();
    ASSERT_TRUE(smallOSD.visible);

    bool swapIntervalBeforeScene = false;
    bool overlayBeforeSceneEnd = true;
    bool overlayAtFrameEnd = false;
    Rgb corners[2] = {};
    Probe channelStart, sceneEnd, frameEnd;
    channelStart.onCall = [&] { swapIntervalBeforeScene = !VSyncHack::swapIntervalPending; };
    sceneEnd.onCall = [&] { overlayBeforeSceneEnd = overlayTextDrawn(); };
    frameEnd.onCall = [&] {
        overlayAtFrameEnd = overlayTextDrawn();
        corners[0] = backBufferPixel(2, 2);
        corners[1] = backBufferPixel(q.glView->w() - 3, q.glView->h() - 3);
    };
    // Each probe is the last receiver of its signal.
    q.channel.timePass.connect(&channelStart, &Probe::hit);
    q.channel.scenePass.connect(&sceneEnd, &Probe::hit);
    q.glView->drawFrame.connect(&frameEnd, &Probe::hit);

    driver.show();
    ASSERT_TRUE(driver.runFrames(1));
    ASSERT_EQ(frameEnd.calls, 1);
    ASSERT_EQ(channelStart.calls, 1);
    EXPECT_TRUE(swapIntervalBeforeScene) << "the swap interval must be set before the channel runs";
    EXPECT_FALSE(overlayBeforeSceneEnd) << "the overlay must not draw before the scene";
    EXPECT_TRUE(overlayAtFrameEnd) << "the overlay must draw after the scene, within the frame";
    // The direct setting made after the palette's background connection.
    expectNear(corners[0], startBackground, "lower-left corner");
    expectNear(corners[1], startBackground, "upper-right corner");
}

TEST_F(AssembledProgram, OverlayShowsThePeriodAfterTheFramesIncrement) {
    palette.overlayButton->value(1);
    palette.overlayButton->do_callback();
    palette.periodStepInput->value(0.001);
    palette.periodStepInput->do_callback();

    std::vector<std::string> shown;
    Probe frameEnd;
    frameEnd.onCall = [&] { shown.push_back(smallOSD.text); };
    q.glView->drawFrame.connect(&frameEnd, &Probe::hit);

    driver.show();
    ASSERT_TRUE(driver.runFrames(3));
    const std::vector<std::string> expected{"Periodo: 0.619", "Periodo: 0.62", "Periodo: 0.621"};
    EXPECT_EQ(shown, expected);
}

TEST_F(AssembledProgram, MouseDragsDriveTheTrackballOnlyAndTheFreeFlyNeverRuns) {
    // Every output a multiplexer would use in another mode, and the two
    // free-fly components' own outputs.
    Probe otherOutputs, freeFlyOutputs, mouseToDrag, trackballSteps;
    q.mouseMUX.out2.connect(&otherOutputs, &Probe::hitMouse);
    q.mouseMUX.out3.connect(&otherOutputs, &Probe::hitMouse);
    q.mouseMUX.out4.connect(&otherOutputs, &Probe::hitMouse);
    q.syncViewMUX.out2.connect(&otherOutputs, &Probe::hitCoordFrame);
    q.syncViewMUX.out3.connect(&otherOutputs, &Probe::hitCoordFrame);
    q.syncViewMUX.out4.connect(&otherOutputs, &Probe::hitCoordFrame);
    q.freeFly.viewOut.connect(&freeFlyOutputs, &Probe::hitCoord);
    q.freeFlyInput.motionOut.connect(&freeFlyOutputs, &Probe::hitCoord);
    q.mouseMUX.out1.connect(&mouseToDrag, &Probe::hitMouse);
    q.trackView.viewOut.connect(&trackballSteps, &Probe::hitCoord);

    driver.show();
    ASSERT_TRUE(driver.runFrames(2));
    const Coord start = q.camera.getCoord();
    // Looking straight down from 3 units above the pattern.
    EXPECT_NEAR(start.pos[2], 3.0, 1e-9);
    // The X server's own pointer may enter or cross the view meanwhile
    // (tests beside this one move it, and the toolkit reports where it
    // entered): only the events at the drags' own positions are counted.
    std::set<std::array<int, 2>> dragged{{500, 300}, {700, 400}};
    for (int step = 1; step <= 10; ++step) dragged.insert({500 + 20 * step, 300 + 10 * step});

    // Left drag sideways (orbit), middle drag (pan), right drag down (zoom in),
    // one motion per frame; the button is held until the motion has settled.
    for (int button = 1; button <= 3; ++button) {
        driver.mouse(button, true, 500, 300);
        for (int step = 1; step <= 10; ++step) {
            driver.mouse(0, false, 500 + 20 * step, 300 + 10 * step);
            ASSERT_TRUE(driver.runFrames(1));
        }
        ASSERT_TRUE(driver.runFrames(20));
        driver.mouse(button, false, 700, 400);
        ASSERT_TRUE(driver.runFrames(1));
    }
    const Coord moved = q.camera.getCoord();

    EXPECT_EQ(otherOutputs.calls, 0);
    EXPECT_EQ(freeFlyOutputs.calls, 0);
    EXPECT_EQ(std::count_if(mouseToDrag.at.begin(), mouseToDrag.at.end(),
                            [&](const std::array<int, 2>& p) { return dragged.count(p) > 0; }),
              3 * 12);
    EXPECT_EQ(trackballSteps.calls, driver.frames());
    EXPECT_GT(std::abs(moved.hpr[0] - start.hpr[0]), 0.1) << "the left drag turns the heading";
    EXPECT_LT(length(moved.pos), 2.9) << "the right drag zooms in";
}

TEST_F(AssembledProgram, PaletteActionsShowInTheNextFrame) {
    Rgb corner{};
    std::vector<Vec<double, 3>> drawn;
    Probe frameEnd;
    frameEnd.onCall = [&] {
        corner = backBufferPixel(2, 2);
        const auto p = q.surface.points.positions();
        drawn.assign(p.begin(), p.end());
    };
    q.glView->drawFrame.connect(&frameEnd, &Probe::hit);
    driver.show();
    ASSERT_TRUE(driver.runFrames(2));
    expectNear(corner, startBackground, "before the colour dialog");

    // Background colour: the dialog's answer clears the next frame.
    const auto savedChooser = ControlPalette::chooseColour;
    ControlPalette::chooseColour = [](const char*, unsigned char& r, unsigned char& g,
                                      unsigned char& b) {
        r = 200, g = 40, b = 10;
        return 1;
    };
    palette.backgroundColourButton->do_callback();
    ControlPalette::chooseColour = savedChooser;
    ASSERT_TRUE(driver.runFrames(1));
    expectNear(corner, Rgb{200, 40, 10}, "after the colour dialog");

    // The plane: the next frame's points lie in z = 0, where they were on
    // the sphere before.
    bool onSphere = false;
    for (const auto& p : drawn) onSphere = onSphere || p[2] != 0.0;
    EXPECT_TRUE(onSphere);
    palette.planeButton->setonly();
    palette.planeButton->do_callback();
    ASSERT_TRUE(driver.runFrames(1));
    ASSERT_FALSE(drawn.empty());
    for (const auto& p : drawn) ASSERT_EQ(p[2], 0.0);

    // Growth speed 0 (the slider at its left end): the pattern stops.
    ASSERT_TRUE(driver.runFrames(1));
    auto before = drawn;
    ASSERT_TRUE(driver.runFrames(1));
    EXPECT_NE(drawn, before) << "the pattern grows at the default speed";
    palette.speedSlider->value(0.0);
    palette.speedSlider->do_callback();
    ASSERT_TRUE(driver.runFrames(1));
    before = drawn;
    ASSERT_TRUE(driver.runFrames(1));
    EXPECT_EQ(drawn, before);
}

}  // namespace
