// Each palette control, set as the user would leave it and its callback run,
// makes exactly the emissions its setting calls for.
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/ui/PaletteFixture.h"

namespace {

using Emissions = std::vector<Emission>;

// The argument is already float arithmetic; returning it as double widens that float, so the
// expected component carries the float rounding rather than the double 0.2 that 51 / 255 gives.
double f(float v) {
    return v;
}  // a colour component as the signal carries it

// The scripted dialog's answer (51, 102, 204) as emitted.
const std::vector<double> chosen = {f(51 / 255.0f), f(102 / 255.0f), f(204 / 255.0f)};

// One row per control: control names the SCOPED_TRACE, act leaves the widget as a user would and
// runs its callback, and expected is the whole ordered list of emissions, where an empty list
// means the callback must emit nothing.
struct CallbackCase {
    const char* control;
    std::function<void(ControlPalette&)> act;
    Emissions expected;
};

// Rows run in this order against one palette, so each act sees the widget state earlier rows left
// behind. The point-count slider holds a logarithm: setting it to log(1000) must emit 1000.
// Turning spiral button 15 off, with the line mask answered as 0xffff, expects the query first and
// then 0xffff without bit 15, which is 0x7fff. The speed slider's 0.5 is expected as 0.25, not as
// the raw slider value.
const std::vector<CallbackCase> callbackCases = {
    {"point-count slider",
     [](auto& p) { set(p.pointCountSlider, std::log(1000.0)); },
     {{"pointCount", {1000}}}},
    {"point-count input", [](auto& p) { set(p.pointCountInput, 777); }, {{"pointCount", {777}}}},
    {"plane", [](auto& p) { select(p.planeButton); }, {{"sphereMapping", {0}}}},
    {"sphere", [](auto& p) { select(p.sphereButton); }, {{"sphereMapping", {1}}}},
    {"plane turned off", [](auto& p) { set(p.planeButton, 0); }, {{"sphereMapping", {1}}}},
    {"uniform density",
     [](auto& p) {
         // Uniform is the initial density choice, so natural is selected first; selecting uniform
         // is then a real change away from another radio button.
         p.densityNaturalButton->setonly();
         select(p.densityUniformButton);
     },
     {{"densityUniform", {}}}},
    {"natural density", [](auto& p) { select(p.densityNaturalButton); }, {{"densityNatural", {}}}},
    {"slow central growth",
     [](auto& p) { select(p.slowCentralGrowthButton); },
     {{"slowCentralGrowth", {}}}},
    {"density button turned off", [](auto& p) { set(p.densityUniformButton, 0); }, {}},
    {"adaptive spirals",
     [](auto& p) { select(p.adaptiveSpiralsButton); },
     {{"adaptiveSpirals", {1}}}},
    {"fixed spirals",
     [](auto& p) { select(p.fixedSpiralsButton); },
     {{"adaptiveSpirals", {0}}, {"queryLineSpiralMask", {0}}}},
    {"show lines", [](auto& p) { set(p.showLinesButton, 0); }, {{"showLines", {0}}}},
    {"show polygons", [](auto& p) { set(p.showPolygonsButton, 0); }, {{"showPolygons", {0}}}},
    {"show points", [](auto& p) { set(p.showPointsButton, 1); }, {{"showPoints", {1}}}},
    {"spiral target polygons",
     [](auto& p) { select(p.spiralTargetPolygonsButton); },
     {{"queryPolygonSpiralMask", {0}}}},
    {"spiral target lines",
     [](auto& p) { select(p.spiralTargetLinesButton); },
     {{"queryLineSpiralMask", {0}}}},
    {"spiral button 1597 off",
     [](auto& p) { set(p.spiralButtons[15], 0); },
     {{"queryLineSpiralMask", {0}}, {"lineSpiralMask", {0x7fff}}}},
    {"point colour", [](auto& p) { press(p.pointColourButton); }, {{"pointColour", chosen}}},
    {"point flow offset",
     [](auto& p) { set(p.pointFlowOffsetSlider, 0.25); },
     {{"pointFlowOffset", {0.25}}}},
    {"point colour flow",
     [](auto& p) { select(p.pointColourFlowButton); },
     {{"pointColourFlow", {}}}},
    {"point size", [](auto& p) { set(p.pointSizeSlider, 0.3); }, {{"pointSize", {0.3}}}},
    {"line marker colour",
     [](auto& p) { select(p.lineMarkerColourButton); },
     {{"lineMarkerColour", {}}}},
    {"line colour", [](auto& p) { press(p.lineColourButton); }, {{"lineColour", chosen}}},
    {"line colour flow", [](auto& p) { select(p.lineColourFlowButton); }, {{"lineColourFlow", {}}}},
    {"line flow offset",
     [](auto& p) { set(p.lineFlowOffsetSlider, 0.75); },
     {{"lineFlowOffset", {0.75}}}},
    {"line width", [](auto& p) { set(p.lineWidthSlider, 0.4); }, {{"lineWidth", {0.4}}}},
    {"flat line shading",
     [](auto& p) { set(p.flatLineShadingButton, 1); },
     {{"flatLineShading", {1}}}},
    {"start", [](auto& p) { press(p.startButton); }, {{"colourPeriodStep", {0.000001}}}},
    {"stop", [](auto& p) { press(p.stopButton); }, {{"colourPeriodStep", {0}}}},
    {"reset", [](auto& p) { press(p.resetButton); }, {{"colourPeriod", {0.618}}}},
    {"initial period", [](auto& p) { set(p.periodInitialInput, 2.5); }, {{"colourPeriod", {2.5}}}},
    {"period step",
     [](auto& p) { set(p.periodStepInput, -0.001); },
     {{"colourPeriodStep", {-0.001}}}},
    {"period origin",
     [](auto& p) { set(p.periodOriginInput, 0.5); },
     {{"colourPeriodOrigin", {0.5}}}},
    {"overlay", [](auto& p) { set(p.overlayButton, 1); }, {{"showPeriodOverlay", {1}}}},
    {"speed", [](auto& p) { set(p.speedSlider, 0.5); }, {{"growthSpeed", {0.25}}}},
    {"restart",
     [](auto& p) { press(findByLabel(p.paletteScroll, "Reiniciar")); },
     {{"restartGrowth", {}}}},
    {"white polygons",
     [](auto& p) { select(p.polygonWhiteButton); },
     {{"polygonColour", {1, 1, 1}}}},
    {"polygon marker colour",
     [](auto& p) { select(p.polygonMarkerColourButton); },
     {{"polygonMarkerColour", {}}}},
    {"polygon colour", [](auto& p) { press(p.polygonColourButton); }, {{"polygonColour", chosen}}},
    {"polygon flow offset",
     [](auto& p) { set(p.polygonFlowOffsetSlider, 0.6); },
     {{"polygonFlowOffset", {0.6}}}},
    {"polygon colour flow",
     [](auto& p) { select(p.polygonColourFlowButton); },
     {{"polygonColourFlow", {}}}},
    {"flat polygon shading",
     [](auto& p) { set(p.flatPolygonShadingButton, 1); },
     {{"flatPolygonShading", {1}}}},
    {"background colour",
     [](auto& p) { press(p.backgroundColourButton); },
     {{"backgroundColour", chosen}}},
    {"lighting", [](auto& p) { press(p.lightingButton); }, {{"lighting", {0}}}},
};

}  // namespace

// The fixture's palette is built once and shared by every row; the log is cleared per row, but
// widget values are not reset.
TEST_F(PaletteTest, EachControlEmitsItsSetting) {
    for (const CallbackCase& c : callbackCases) {
        SCOPED_TRACE(c.control);
        // Set before every row so each query signal gets the same answer whatever earlier rows
        // did; the spiral-button row's 0x7fff is derived from this 0xffff.
        log.lineMask = 0xffff;  // the model's masks, answered to the query signals
        log.polygonMask = 0;
        log.clear();
        // The callback runs synchronously inside act, so every emission is in the log before the
        // comparison.
        c.act(palette);
        EXPECT_EQ(log.emissions, c.expected);
    }
}

// A separate palette is needed because the fixture's constructor has already built its windows and
// cleared the start-up emission.
TEST_F(PaletteTest, StartupSendsOnlyTheInitialPointCount) {
    ControlPalette fresh;
    SignalLog freshLog(fresh);
    Fl_Window* main = fresh.makeMainWindow();
    // The only start-up emission is the initial point count, 4181, the value the point-count input
    // and slider start at in the valuator table.
    EXPECT_EQ(freshLog.emissions, (Emissions{{"pointCount", {4181}}}));

    // Later calls only return the windows built already.
    EXPECT_EQ(fresh.makeMainWindow(), main);
    // makeMainWindow also built the palette window, so this returns the stored pointer rather than
    // a new window.
    EXPECT_EQ(fresh.makePaletteWindow(), fresh.paletteWindow);
    // Neither repeated call may emit anything further.
    EXPECT_EQ(freshLog.emissions.size(), 1u);
    // The fixture's destructor frees only its own palette's windows, so this palette's two windows
    // are deleted here; no about window was built for it.
    delete fresh.paletteWindow;
    delete main;
}
