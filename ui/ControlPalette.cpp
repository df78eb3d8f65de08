// The palette's callbacks and the operations they share. Every callback reads
// its widgets when it runs and makes at most one emission of a setting.
#include "ui/ControlPalette.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <cstdlib>

#include "i18n/Translation.h"

namespace {

// Palette widgets sit in a framed group inside the scroll area inside the
// window; the spiral target buttons sit one group deeper.
constexpr int framedSteps = 3;
// Used only by the spiral target buttons' callback; every other callback climbs framedSteps.
constexpr int innerGroupSteps = 4;

// Any non-zero value counts as on, whatever kind of button it is.
bool isOn(const Fl_Button* b) {
    return b->value() != 0;
}

}  // namespace

// A capture-free lambda converts to the plain function pointer type, so tests can assign their own
// function in its place.
ControlPalette::ColourChooser ControlPalette::chooseColour =
    [](const char* title, unsigned char& r, unsigned char& g, unsigned char& b) {
        return fl_color_chooser(title, r, g, b);
    };

ControlPalette::ExitFunction ControlPalette::exitProcess = [](int status) { std::exit(status); };

// Precondition: climbing exactly `steps` parents from `widget` reaches the window whose user data
// is this palette; a different depth lands on another widget and casts its user data instead.
ControlPalette& ControlPalette::owner(Fl_Widget* widget, int steps) {
    for (int i = 0; i < steps; ++i) widget = widget->parent();
    return *static_cast<ControlPalette*>(widget->user_data());
}

// The slider works in log space: with a range of 10 to 100000 its bounds become about 2.30 and
// 11.51. The input's minimum must be positive, since the log of zero is minus infinity. The
// emitted count truncates the input's value.
void ControlPalette::syncPointCount() {
    pointCountSlider->bounds(std::log(pointCountInput->minimum()),
                             std::log(pointCountInput->maximum()));
    pointCountSlider->value(std::log(pointCountInput->value()));
    pointCount.emit(static_cast<int>(pointCountInput->value()));
}

// The mask starts at zero, so with no receiver connected every light goes off. Only bits 0 to 15
// are read; higher bits have no button.
void ControlPalette::refreshSpiralButtons() {
    unsigned mask = 0;
    if (isOn(spiralTargetLinesButton))
        queryLineSpiralMask.emit(mask);
    else
        queryPolygonSpiralMask.emit(mask);
    // Setting a button's value from code does not run its callback, so relighting emits nothing
    // further.
    for (int k = 0; k < 16; ++k) spiralButtons[k]->value((mask >> k) & 1u);
}

// Lines are edited read-modify-write on the model's own mask, so other families stay as they were:
// with mask 0b101, switching on button 1 sends 0b111, and switching off button 0 sends 0b100.
void ControlPalette::spiralButtonChanged(int k) {
    const unsigned bit = 1u << k;
    if (isOn(spiralTargetLinesButton)) {
        unsigned mask = 0;
        queryLineSpiralMask.emit(mask);
        lineSpiralMask.emit(isOn(spiralButtons[k]) ? (mask | bit) : (mask & ~bit));
    } else {
        // Polygons join one family at a time: the pressed button's alone,
        // whatever its new state, and the lights then show the model's mask.
        polygonSpiralMask.emit(bit);
        refreshSpiralButtons();
    }
}

void ControlPalette::chooseColourFor(Fl_Button* button, Fl_Slider* flowOffsetSlider,
                                     sigslot::signal1<Vec<float, 3>>& signal) {
    if (flowOffsetSlider) flowOffsetSlider->deactivate();
    unsigned char r = 0, g = 0, b = 0;
    Fl::get_color(button->color(), r, g, b);
    if (!chooseColour(tr("Color de Puntos"), r, g, b)) return;
    const Fl_Color chosen = fl_rgb_color(r, g, b);
    button->color(chosen);
    button->selection_color(chosen);
    button->redraw();
    signal.emit(Vec<float, 3>(r / 255.0f, g / 255.0f, b / 255.0f));
}

// The slider holds ln(count). Its exponential is rounded to the input's
// whole-number step, so the count shown is the count sent (e^ln 50 alone
// would be 49.999..., shown as 50 but truncated to 49).
void ControlPalette::onPointCountSlider(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.pointCountInput->value(p.pointCountInput->round(std::exp(p.pointCountSlider->value())));
    p.pointCount.emit(static_cast<int>(p.pointCountInput->value()));
}

// The value inputs hold what they send to their range (and the count to whole
// numbers) while the user types; see ValueField.
void ControlPalette::onPointCountInput(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    // Moving the slider from code does not fire its callback, so this emits the count exactly
    // once.
    const double count = p.pointCountInput->value();
    p.pointCountSlider->value(std::log(count));
    p.pointCount.emit(static_cast<int>(count));
}

// The sphere setting is the opposite of the plane button's state.
void ControlPalette::onPlane(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.sphereMapping.emit(!isOn(p.planeButton));
}

void ControlPalette::onSphere(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.sphereMapping.emit(isOn(p.sphereButton));
}

// Only a press that leaves the button on emits; a press that turns it off sends nothing.
void ControlPalette::onDensityUniform(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    if (isOn(p.densityUniformButton)) p.densityUniform.emit();
}

void ControlPalette::onDensityNatural(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    if (isOn(p.densityNaturalButton)) p.densityNatural.emit();
}

void ControlPalette::onSlowCentralGrowth(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    if (isOn(p.slowCentralGrowthButton)) p.slowCentralGrowth.emit();
}

// The fixed-family group is greyed out whatever the button's state.
void ControlPalette::onAdaptiveSpirals(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.adaptiveSpirals.emit(isOn(p.adaptiveSpiralsButton));
    p.fixedSpiralsGroup->deactivate();
}

// Re-enabling the group relights its buttons from the model, since their lights may be stale while
// it was disabled.
void ControlPalette::onFixedSpirals(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.adaptiveSpirals.emit(!isOn(p.fixedSpiralsButton));
    p.fixedSpiralsGroup->activate();
    p.refreshSpiralButtons();
}

void ControlPalette::onShowLines(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.showLines.emit(isOn(p.showLinesButton));
}

void ControlPalette::onShowPolygons(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.showPolygons.emit(isOn(p.showPolygonsButton));
}

void ControlPalette::onShowPoints(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.showPoints.emit(isOn(p.showPointsButton));
}

// Changing the target relights the sixteen buttons from the other primitive's mask; nothing is
// sent.
void ControlPalette::onSpiralTarget(Fl_Widget* w, void*) {
    owner(w, innerGroupSteps).refreshSpiralButtons();
}

// The pressed button is found by comparing its pointer with each of the sixteen; a widget not
// among them changes nothing.
void ControlPalette::onSpiralButton(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    for (int k = 0; k < 16; ++k)
        if (p.spiralButtons[k] == w) p.spiralButtonChanged(k);
}

void ControlPalette::onPointColour(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.chooseColourFor(p.pointColourButton, p.pointFlowOffsetSlider, p.pointColour);
}

void ControlPalette::onPointFlowOffset(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.pointFlowOffset.emit(p.pointFlowOffsetSlider->value());
}

// Reactivates the slider that choosing a fixed colour deactivated, since the offset only matters
// while colours flow.
void ControlPalette::onPointColourFlow(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.pointFlowOffsetSlider->activate();
    p.pointColourFlow.emit();
}

void ControlPalette::onPointSize(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.pointSize.emit(p.pointSizeSlider->value());
}

// A marker colour has no flow, so the offset slider is greyed out as it is for a chosen colour.
void ControlPalette::onLineMarkerColour(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.lineFlowOffsetSlider->deactivate();
    p.lineMarkerColour.emit();
}

void ControlPalette::onLineColour(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.chooseColourFor(p.lineColourButton, p.lineFlowOffsetSlider, p.lineColour);
}

void ControlPalette::onLineColourFlow(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.lineFlowOffsetSlider->activate();
    p.lineColourFlow.emit();
}

void ControlPalette::onLineFlowOffset(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.lineFlowOffset.emit(p.lineFlowOffsetSlider->value());
}

void ControlPalette::onLineWidth(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.lineWidth.emit(p.lineWidthSlider->value());
}

void ControlPalette::onFlatLineShading(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.flatLineShading.emit(isOn(p.flatLineShadingButton));
}

// The emitted value is read back from the input, so it is whatever the input holds after setting
// 0.000001.
void ControlPalette::onStart(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.periodStepInput->value(0.000001);
    p.colourPeriodStep.emit(p.periodStepInput->value());
}

void ControlPalette::onStop(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.periodStepInput->value(0);
    p.colourPeriodStep.emit(p.periodStepInput->value());
}

// Sends the initial period again, the same emission as editing that input; the step per frame is
// left as it is.
void ControlPalette::onReset(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.colourPeriod.emit(p.periodInitialInput->value());
}

void ControlPalette::onPeriodInitial(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.colourPeriod.emit(p.periodInitialInput->value());
}

void ControlPalette::onPeriodStep(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.colourPeriodStep.emit(p.periodStepInput->value());
}

void ControlPalette::onPeriodOrigin(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.colourPeriodOrigin.emit(p.periodOriginInput->value());
}

void ControlPalette::onOverlay(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.showPeriodOverlay.emit(isOn(p.overlayButton));
}

// Squaring gives fine control at low speeds.
void ControlPalette::onSpeed(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    const double v = p.speedSlider->value();
    // The square makes the low end finer: slider 0.5 sends 0.25, slider 0.1 sends 0.01.
    p.growthSpeed.emit(v * v);
}

void ControlPalette::onRestart(Fl_Widget* w, void*) {
    owner(w, framedSteps).restartGrowth.emit();
}

// White is sent as (1, 1, 1); the colour button is not recoloured.
void ControlPalette::onPolygonWhite(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.polygonFlowOffsetSlider->deactivate();
    p.polygonColour.emit(Vec<float, 3>(1.0f, 1.0f, 1.0f));
}

void ControlPalette::onPolygonMarkerColour(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.polygonFlowOffsetSlider->deactivate();
    p.polygonMarkerColour.emit();
}

void ControlPalette::onPolygonColour(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.chooseColourFor(p.polygonColourButton, p.polygonFlowOffsetSlider, p.polygonColour);
}

void ControlPalette::onPolygonFlowOffset(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.polygonFlowOffset.emit(p.polygonFlowOffsetSlider->value());
}

void ControlPalette::onPolygonColourFlow(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.polygonFlowOffsetSlider->activate();
    p.polygonColourFlow.emit();
}

void ControlPalette::onFlatPolygonShading(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.flatPolygonShading.emit(isOn(p.flatPolygonShadingButton));
}

// The background has no flow, so no slider is passed to be deactivated.
void ControlPalette::onBackgroundColour(Fl_Widget* w, void*) {
    ControlPalette& p = owner(w, framedSteps);
    p.chooseColourFor(p.backgroundColourButton, nullptr, p.backgroundColour);
}

// The indicator's activation is the lighting state: the toolkit shows its
// lit bulb while active and the unlit one (its inactive image) otherwise.
void ControlPalette::onLighting(Fl_Widget* w, void*) {
    // The button's own value is never read: every press flips the indicator's activation and sends
    // the new state, so the first press after start depends on how the indicator was built.
    ControlPalette& p = owner(w, framedSteps);
    if (p.lightingIndicator->active()) {
        p.lightingIndicator->deactivate();
        p.lighting.emit(false);
    } else {
        p.lightingIndicator->activate();
        p.lighting.emit(true);
    }
}
