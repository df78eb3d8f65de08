// An opened scene shown by the palette: each widget takes the scene's value.
// The model takes the scene itself (SceneModel), so nothing is sent here.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <cmath>
#include <string>

#include "phyllotaxis/DivergenceAngle.h"
#include "scene/Scene.h"
#include "ui/AnalysisWindow.h"
#include "ui/ControlPalette.h"

namespace {

// The face colour of a colour button: the nearest 8-bit colour.
Fl_Color faceOf(const Vec<float, 3>& c) {
    const auto byte = [](float v) { return static_cast<uchar>(std::lround(v * 255.0f)); };
    return fl_rgb_color(byte(c[0]), byte(c[1]), byte(c[2]));
}

void showColour(Fl_Button* button, const Vec<float, 3>& c) {
    button->color(faceOf(c));
    button->selection_color(faceOf(c));
    button->redraw();
}

void setActive(Fl_Widget* w, bool on) {
    if (on)
        w->activate();
    else
        w->deactivate();
}

}  // namespace

void ControlPalette::showSpiralSteps(double divergence) {
    const DivergenceAngle angle(divergence);
    for (int k = 0; k < 16; ++k) {
        // The angle's step k + 2, as the golden angle's labels are written
        // (a space after it, except the widest).
        std::string label = std::to_string(angle.step(k + 2));
        if (label.size() < 4) label += ' ';
        if (label != spiralButtons[k]->label()) {
            spiralButtons[k]->copy_label(label.c_str());
            spiralButtons[k]->redraw();
        }
    }
}

void ControlPalette::showScene(const Scene& s, double pointSizeFraction, double lineWidthFraction) {
    // "Crecimiento": the slider shows the square root of the speed.
    speedSlider->value(std::sqrt(s.growthSpeed));

    // "Número de puntos"
    pointCountInput->value(s.pointCount);
    pointCountSlider->value(std::log(pointCountInput->value()));

    // "Mapeado", "Densidad", "Espirales"
    (s.sphere ? sphereButton : planeButton)->setonly();
    switch (s.density) {
        case Scene::Density::Uniform:
            densityUniformButton->setonly();
            break;
        case Scene::Density::Natural:
            densityNaturalButton->setonly();
            break;
        case Scene::Density::Slow:
            slowCentralGrowthButton->setonly();
            break;
    }
    (s.adaptive ? adaptiveSpiralsButton : fixedSpiralsButton)->setonly();
    setActive(fixedSpiralsGroup, !s.adaptive);

    // "Espirales fijas": the angle's steps on the buttons, and the lights of
    // the current target's mask, as the model now holds it.
    showSpiralSteps(s.divergence);
    if (analysisWindow) analysisWindow->showAngle(s.divergence);
    refreshSpiralButtons();

    // "Primitivas"
    showPointsButton->value(s.pointStyle.shown);
    showLinesButton->value(s.lineStyle.shown);
    showPolygonsButton->value(s.polygonStyle.shown);

    // "Puntos": the fixed colour (the model keeps it in every mode), the
    // mode, the offset and the size.
    using Mode = Scene::ColourMode;
    showColour(pointColourButton, s.pointStyle.colour);
    (s.pointStyle.mode == Mode::Flow ? pointColourFlowButton : pointColourButton)->setonly();
    setActive(pointFlowOffsetSlider, s.pointStyle.mode == Mode::Flow);
    pointFlowOffsetSlider->value(s.pointStyle.flowOffset);
    pointSizeSlider->value(pointSizeFraction);

    // "Líneas"
    showColour(lineColourButton, s.lineStyle.colour);
    if (s.lineStyle.mode == Mode::Flow)
        lineColourFlowButton->setonly();
    else if (s.lineStyle.mode == Mode::Marker)
        lineMarkerColourButton->setonly();
    else
        lineColourButton->setonly();
    setActive(lineFlowOffsetSlider, s.lineStyle.mode == Mode::Flow);
    lineFlowOffsetSlider->value(s.lineStyle.flowOffset);
    lineWidthSlider->value(lineWidthFraction);
    flatLineShadingButton->value(s.flatLines);

    // "Polígonos"
    showColour(polygonColourButton, s.polygonStyle.colour);
    if (s.polygonStyle.mode == Mode::Flow)
        polygonColourFlowButton->setonly();
    else if (s.polygonStyle.mode == Mode::Marker)
        polygonMarkerColourButton->setonly();
    else
        polygonColourButton->setonly();
    setActive(polygonFlowOffsetSlider, s.polygonStyle.mode == Mode::Flow);
    polygonFlowOffsetSlider->value(s.polygonStyle.flowOffset);
    flatPolygonShadingButton->value(s.flatPolygons);

    // "Periodo de Color"
    periodInitialInput->value(s.period);
    periodStepInput->value(s.periodStep);
    periodOriginInput->value(s.periodOrigin);
    overlayButton->value(s.overlay);

    // "Color de fondo / Iluminacion"
    showColour(backgroundColourButton, s.background);
    setActive(lightingIndicator, s.lighting);

    if (paletteWindow) paletteWindow->redraw();
}
