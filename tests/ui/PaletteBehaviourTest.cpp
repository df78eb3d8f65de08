// The palette's stateful behaviour: the logarithmic point count, the spiral
// buttons for both targets, the colour-mode sets with their flow-offset
// sliders, the colour dialogs, the period buttons and the lighting toggle.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "phyllotaxis/DivergenceAngle.h"
#include "tests/ui/PaletteFixture.h"

namespace {

using Emissions = std::vector<Emission>;

// Packs the lit state of the sixteen spiral buttons into a mask, button k as bit k. For example,
// buttons 7, 8 and 9 lit give 128 + 256 + 512 = 896.
unsigned litMask(const ControlPalette& p) {
    unsigned mask = 0;
    for (int k = 0; k < 16; ++k)
        if (p.spiralButtons[k]->value()) mask |= 1u << k;
    return mask;
}

}  // namespace

// The number shown is the number sent, at both ends and at the default.
TEST_F(PaletteTest, PointCountSliderSendsTheCountItShows) {
    struct Case {
        double sliderValue;
        int count;
    };
    // The slider holds the logarithm of the count, and the shown count is rounded from it.
    // log(1000.4) gives 1000 and log(1000.6) gives 1001, so rounding is checked on both sides of a
    // half.
    for (const Case c :
         {Case{std::log(50.0), 50}, Case{std::log(99999.0), 99999}, Case{std::log(4181.0), 4181},
          Case{std::log(1000.4), 1000}, Case{std::log(1000.6), 1001}}) {
        SCOPED_TRACE(c.count);
        // Cleared per case, so only this move's emission is compared.
        log.clear();
        set(palette.pointCountSlider, c.sliderValue);
        EXPECT_EQ(palette.pointCountInput->value(), c.count);
        EXPECT_EQ(log.emissions, (Emissions{{"pointCount", {double(c.count)}}}));
    }
}

// As built, the slider spans log(50) to log(99999) and starts at log(4181). A value set in the
// input moves the slider to its logarithm.
TEST_F(PaletteTest, PointCountSliderIsLogarithmicFromTheInput) {
    EXPECT_DOUBLE_EQ(palette.pointCountSlider->minimum(), std::log(50.0));
    EXPECT_DOUBLE_EQ(palette.pointCountSlider->maximum(), std::log(99999.0));
    EXPECT_DOUBLE_EQ(palette.pointCountSlider->value(), std::log(4181.0));

    set(palette.pointCountInput, 20000);
    EXPECT_DOUBLE_EQ(palette.pointCountSlider->value(), std::log(20000.0));
    EXPECT_EQ(log.emissions, (Emissions{{"pointCount", {20000}}}));
}

// Typed text reaches the input through its text field; out-of-range counts
// are held to 50..99999 before the slider moves or anything is sent.
TEST_F(PaletteTest, TypedPointCountIsHeldToTheRange) {
    struct Case {
        const char* typed;
        int count;
    };
    for (const Case c : {Case{"10", 50}, Case{"-3", 50}, Case{"250000", 99999},
                         Case{"99999999999", 99999}, Case{"1234", 1234}}) {
        SCOPED_TRACE(c.typed);
        log.clear();
        // Typing goes through the inner text field's callback, as a user's entry would. For
        // example, "10" comes out as 50, and the slider moves to log(50).
        palette.pointCountInput->input.value(c.typed);
        palette.pointCountInput->input.do_callback();
        EXPECT_EQ(palette.pointCountInput->value(), c.count);
        EXPECT_DOUBLE_EQ(palette.pointCountSlider->value(), std::log(double(c.count)));
        EXPECT_EQ(log.emissions, (Emissions{{"pointCount", {double(c.count)}}}));
    }
}

// Text that is not a number ("nan" pasted, say) sends nothing.
TEST_F(PaletteTest, TypedPeriodValuesAreHeldToTheirRanges) {
    // The step "5" is sent as 1 and the origin "-2" as 0. The initial period's "nan" sends nothing
    // and leaves the value 0.618 in place.
    palette.periodStepInput->input.value("5");
    palette.periodStepInput->input.do_callback();
    palette.periodInitialInput->input.value("nan");
    palette.periodInitialInput->input.do_callback();
    palette.periodOriginInput->input.value("-2");
    palette.periodOriginInput->input.do_callback();
    EXPECT_EQ(log.emissions, (Emissions{{"colourPeriodStep", {1}}, {"colourPeriodOrigin", {0}}}));
    EXPECT_EQ(palette.periodInitialInput->value(), 0.618);
}

TEST_F(PaletteTest, LineSpiralButtonsChangeOneBitOfTheModelMask) {
    // Bits 7, 8 and 9 are set. Turning off button 7 first queries the model's mask, then sends 896
    // without bit 7, which is 768. The next change gives 769, which is 768 plus bit 0, so it
    // starts from the mask the first change sent.
    log.lineMask = 896;  // 34, 55 and 89
    set(palette.spiralButtons[7], 0);
    EXPECT_EQ(log.emissions, (Emissions{{"queryLineSpiralMask", {0}}, {"lineSpiralMask", {768}}}));

    log.clear();
    set(palette.spiralButtons[0], 1);
    EXPECT_EQ(log.emissions, (Emissions{{"queryLineSpiralMask", {0}}, {"lineSpiralMask", {769}}}));
    // The other buttons keep their lights.
    EXPECT_EQ(litMask(palette), 0xffffu & ~(1u << 7));
}

TEST_F(PaletteTest, PolygonSpiralButtonsLightOneFamilyAtATime) {
    // For polygons the mask is sent before it is queried, the reverse of the line order. The
    // lights are then redrawn from the single family that was sent.
    log.polygonMask = 1u << 3;
    select(palette.spiralTargetPolygonsButton);
    EXPECT_EQ(litMask(palette), 1u << 3);

    log.clear();
    set(palette.spiralButtons[5], 1);  // an unlit button
    EXPECT_EQ(log.emissions,
              (Emissions{{"polygonSpiralMask", {32}}, {"queryPolygonSpiralMask", {0}}}));
    EXPECT_EQ(litMask(palette), 1u << 5);

    log.clear();
    set(palette.spiralButtons[5], 0);  // the lit one: same family, still lit
    // Pressing the lit button again still sends its own bit, 32 = 1 << 5, so one family stays lit.
    EXPECT_EQ(log.emissions,
              (Emissions{{"polygonSpiralMask", {32}}, {"queryPolygonSpiralMask", {0}}}));
    EXPECT_EQ(litMask(palette), 1u << 5);

    // Back to lines: the lights show the line mask again.
    log.lineMask = 0x0f0f;
    select(palette.spiralTargetLinesButton);
    EXPECT_EQ(litMask(palette), 0x0f0fu);
}

TEST_F(PaletteTest, FixedSpiralsActivateTheGroupAndRelightFromTheModel) {
    EXPECT_FALSE(palette.fixedSpiralsGroup->active());
    // As built, every light is on while the group is inactive. Selecting fixed spirals activates
    // the group and relights from the line mask, 896.
    EXPECT_EQ(litMask(palette), 0xffffu);  // as built

    log.lineMask = 896;
    select(palette.fixedSpiralsButton);
    EXPECT_TRUE(palette.fixedSpiralsGroup->active());
    EXPECT_EQ(litMask(palette), 896u);

    select(palette.adaptiveSpiralsButton);
    EXPECT_FALSE(palette.fixedSpiralsGroup->active());
}

TEST_F(PaletteTest, UnansweredQueryTurnsEveryLightOff) {
    // No slot answers the query, so the mask keeps its starting 0 and every light goes off. The
    // window made here is deleted before the palette leaves scope.
    ControlPalette lonely;  // nothing connected: the mask stays 0
    lonely.makePaletteWindow();
    lonely.refreshSpiralButtons();
    EXPECT_EQ(litMask(lonely), 0u);
    delete lonely.paletteWindow;
}

// Each primitive's flow-offset slider is active exactly in colour-flow mode.
TEST_F(PaletteTest, FlowOffsetSliderFollowsTheColourMode) {
    struct Step {
        Fl_Button* button;
        Fl_Slider* slider;
        bool active;
    };
    ControlPalette& p = palette;
    // As built, only the polygon slider is active.
    EXPECT_FALSE(p.pointFlowOffsetSlider->active());
    EXPECT_FALSE(p.lineFlowOffsetSlider->active());
    EXPECT_TRUE(p.polygonFlowOffsetSlider->active());
    // Each non-flow choice turns its slider off, the white and marker-colour ones included.
    // Selecting colour flow again turns it back on.
    const std::vector<Step> steps = {
        {p.pointColourFlowButton, p.pointFlowOffsetSlider, true},
        {p.pointColourButton, p.pointFlowOffsetSlider, false},
        {p.lineColourFlowButton, p.lineFlowOffsetSlider, true},
        {p.lineMarkerColourButton, p.lineFlowOffsetSlider, false},
        {p.lineColourFlowButton, p.lineFlowOffsetSlider, true},
        {p.lineColourButton, p.lineFlowOffsetSlider, false},
        {p.polygonWhiteButton, p.polygonFlowOffsetSlider, false},
        {p.polygonColourFlowButton, p.polygonFlowOffsetSlider, true},
        {p.polygonMarkerColourButton, p.polygonFlowOffsetSlider, false},
        {p.polygonColourFlowButton, p.polygonFlowOffsetSlider, true},
        {p.polygonColourButton, p.polygonFlowOffsetSlider, false},
    };
    for (const Step& s : steps) {
        // A button is traced by its tooltip, or by its label when it has none.
        SCOPED_TRACE(s.button->tooltip() ? s.button->tooltip() : s.button->label());
        select(s.button);
        EXPECT_EQ(s.slider->active() != 0, s.active);
    }
}

// Each radio set is exactly the buttons that share a parent: selecting one
// turns off the rest of its set and nothing else.
TEST_F(PaletteTest, RadioSetsAreTheirOwn) {
    ControlPalette& p = palette;
    const std::vector<std::vector<Fl_Button*>> sets = {
        {p.planeButton, p.sphereButton},
        {p.densityUniformButton, p.densityNaturalButton, p.slowCentralGrowthButton},
        {p.adaptiveSpiralsButton, p.fixedSpiralsButton},
        {p.spiralTargetLinesButton, p.spiralTargetPolygonsButton},
        {p.pointColourButton, p.pointColourFlowButton},
        {p.lineMarkerColourButton, p.lineColourButton, p.lineColourFlowButton},
        {p.polygonWhiteButton, p.polygonMarkerColourButton, p.polygonColourButton,
         p.polygonColourFlowButton},
    };
    for (const auto& set : sets) {
        for (Fl_Button* chosen : set) {
            // Everything outside this set keeps its state.
            std::vector<int> others;
            for (const auto& other : sets) {
                if (&other == &set) continue;
                for (Fl_Button* b : other) others.push_back(b->value());
            }
            const int flatLines = p.flatLineShadingButton->value();
            const int flatPolygons = p.flatPolygonShadingButton->value();

            // setonly turns off the radio siblings under the same parent, so each set must be one
            // parent's buttons.
            chosen->setonly();
            for (Fl_Button* b : set) EXPECT_EQ(b->value() != 0, b == chosen);
            std::size_t i = 0;
            for (const auto& other : sets) {
                if (&other == &set) continue;
                for (Fl_Button* b : other) EXPECT_EQ(b->value(), others[i++]);
            }
            EXPECT_EQ(p.flatLineShadingButton->value(), flatLines);
            EXPECT_EQ(p.flatPolygonShadingButton->value(), flatPolygons);
        }
    }
}

TEST_F(PaletteTest, ColourDialogShowsTheButtonColourAndTakesTheAnswer) {
    struct Case {
        Fl_Button* button;
        unsigned char shown[3];
        const char* signal;
    };
    ControlPalette& p = palette;
    const std::vector<Case> cases = {
        {p.pointColourButton, {255, 0, 0}, "pointColour"},
        {p.lineColourButton, {0, 0, 0}, "lineColour"},
        {p.polygonColourButton, {255, 255, 255}, "polygonColour"},
        {p.backgroundColourButton, {0x7f, 0xb6, 0xff}, "backgroundColour"},
    };
    // The scripted dialog answers 10, 200, 255 for every press. That is sent as floats 10/255,
    // 200/255 and 1, the same float division the expectation repeats.
    ScriptedChooser::answer[0] = 10;
    ScriptedChooser::answer[1] = 200;
    ScriptedChooser::answer[2] = 255;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        log.clear();
        press(c.button);
        // The expected title is the same for all four buttons.
        EXPECT_EQ(ScriptedChooser::title, "Color de Puntos");
        EXPECT_EQ(ScriptedChooser::shown[0], c.shown[0]);
        EXPECT_EQ(ScriptedChooser::shown[1], c.shown[1]);
        EXPECT_EQ(ScriptedChooser::shown[2], c.shown[2]);
        EXPECT_EQ(
            log.emissions,
            (Emissions{{c.signal, {double(10 / 255.0f), double(200 / 255.0f), double(1.0f)}}}));
        // Both the colour and the selection colour take the answer, so the button shows it whether
        // it is on or off.
        EXPECT_EQ(c.button->color(), fl_rgb_color(10, 200, 255));
        EXPECT_EQ(c.button->selection_color(), fl_rgb_color(10, 200, 255));

        // The next dialog starts from the chosen colour.
        press(c.button);
        EXPECT_EQ(ScriptedChooser::shown[1], 200);
    }
    // Two presses for each of the four buttons.
    EXPECT_EQ(ScriptedChooser::calls, 8);
}

TEST_F(PaletteTest, CancelledColourDialogChangesNothing) {
    select(palette.lineColourFlowButton);
    log.clear();
    // From here on the dialog is cancelled.
    ScriptedChooser::accept = false;

    // Selecting the line colour button opens the dialog once. The cancel still leaves the radio
    // choice made and the flow slider off, but the colour and the model are unchanged.
    select(palette.lineColourButton);
    EXPECT_EQ(ScriptedChooser::calls, 1);
    EXPECT_TRUE(log.emissions.empty());
    EXPECT_TRUE(palette.lineColourButton->value());
    EXPECT_FALSE(palette.lineFlowOffsetSlider->active());
    // The button keeps its built colour index; nothing is sent.
    EXPECT_EQ(palette.lineColourButton->color(), 32u);

    press(palette.backgroundColourButton);
    EXPECT_TRUE(log.emissions.empty());
    EXPECT_EQ(palette.backgroundColourButton->color(), 237u);
}

TEST_F(PaletteTest, StartStopAndResetOfTheColourPeriod) {
    set(palette.periodStepInput, 0.25);
    press(palette.stopButton);
    EXPECT_EQ(palette.periodStepInput->value(), 0);
    press(palette.startButton);
    EXPECT_EQ(palette.periodStepInput->value(), 0.000001);
    set(palette.periodInitialInput, 1.5);
    press(palette.resetButton);
    // Stop sends 0 and start sends 0.000001. Setting the initial period sends 1.5, and reset sends
    // that initial value, 1.5, a second time.
    EXPECT_EQ(log.emissions, (Emissions{{"colourPeriodStep", {0.25}},
                                        {"colourPeriodStep", {0}},
                                        {"colourPeriodStep", {0.000001}},
                                        {"colourPeriod", {1.5}},
                                        {"colourPeriod", {1.5}}}));
}

TEST_F(PaletteTest, LightingButtonTogglesTheBulb) {
    // As built, lighting is on; each press flips the indicator's active state and sends 0, then 1.
    EXPECT_TRUE(palette.lightingIndicator->active());
    press(palette.lightingButton);
    EXPECT_FALSE(palette.lightingIndicator->active());
    press(palette.lightingButton);
    EXPECT_TRUE(palette.lightingIndicator->active());
    EXPECT_EQ(log.emissions, (Emissions{{"lighting", {0}}, {"lighting", {1}}}));
}

// The fixed-family buttons read the angle's steps: the Lucas numbers at the
// Lucas angle, and the golden angle's own labels back at the golden angle.
TEST_F(PaletteTest, SpiralButtonsReadTheAnglesSteps) {
    // Reads the current labels of the sixteen family buttons.
    const auto labels = [&] {
        std::vector<std::string> l;
        for (int k = 0; k < 16; ++k) l.push_back(palette.spiralButtons[k]->label());
        return l;
    };
    const std::vector<std::string> golden = labels();
    // Short labels carry a trailing space, as "1 " shows.
    EXPECT_EQ(golden.front(), "1 ");
    EXPECT_EQ(golden.back(), "1597");
    palette.showSpiralSteps(DivergenceAngle::kLucasDegrees);
    const std::vector<std::string> lucas = labels();
    EXPECT_EQ(std::vector<std::string>(lucas.begin(), lucas.begin() + 5),
              (std::vector<std::string>{"1 ", "3 ", "4 ", "7 ", "11 "}));
    EXPECT_EQ(lucas.back(), "2207");
    EXPECT_TRUE(log.emissions.empty());  // nothing is sent
    palette.showSpiralSteps(DivergenceAngle::kGoldenDegrees);
    // Returning to the golden angle restores every label exactly.
    EXPECT_EQ(labels(), golden);
}
