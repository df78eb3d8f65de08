// An opened scene shown by the palette: each widget takes the scene's value
// and each setting goes out on its own signal, as the widget's callback
// would send it, so the surface, the overlay and the clear pass hear exactly
// what they hear from a user.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Window.H>

#include <cmath>

#include "scene/Scene.h"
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

void ControlPalette::showScene(const Scene& s, double pointSizeFraction, double lineWidthFraction) {
    // "Crecimiento": the slider shows the square root of the speed it sends.
    speedSlider->value(std::sqrt(s.growthSpeed));
    growthSpeed.emit(s.growthSpeed);

    // "Número de puntos"
    pointCountInput->value(s.pointCount);
    pointCountSlider->value(std::log(pointCountInput->value()));
    pointCount.emit(s.pointCount);

    // "Mapeado", "Densidad", "Espirales"
    (s.sphere ? sphereButton : planeButton)->setonly();
    sphereMapping.emit(s.sphere);
    switch (s.density) {
        case Scene::Density::Uniform:
            densityUniformButton->setonly();
            densityUniform.emit();
            break;
        case Scene::Density::Natural:
            densityNaturalButton->setonly();
            densityNatural.emit();
            break;
        case Scene::Density::Slow:
            slowCentralGrowthButton->setonly();
            slowCentralGrowth.emit();
            break;
    }
    (s.adaptive ? adaptiveSpiralsButton : fixedSpiralsButton)->setonly();
    adaptiveSpirals.emit(s.adaptive);
    setActive(fixedSpiralsGroup, !s.adaptive);

    // "Espirales fijas": both masks, then the lights of the current target.
    lineSpiralMask.emit(s.lineSpiralMask);
    polygonSpiralMask.emit(s.polygonSpiralMask);
    refreshSpiralButtons();

    // "Primitivas"
    showPointsButton->value(s.pointStyle.shown);
    showPoints.emit(s.pointStyle.shown);
    showLinesButton->value(s.lineStyle.shown);
    showLines.emit(s.lineStyle.shown);
    showPolygonsButton->value(s.polygonStyle.shown);
    showPolygons.emit(s.polygonStyle.shown);

    // "Puntos": the fixed colour first (the model keeps it in every mode),
    // then the mode, the offset and the size.
    using Mode = Scene::ColourMode;
    showColour(pointColourButton, s.pointStyle.colour);
    pointColour.emit(s.pointStyle.colour);
    if (s.pointStyle.mode == Mode::Flow) {
        pointColourFlowButton->setonly();
        pointColourFlow.emit();
    } else {
        pointColourButton->setonly();
    }
    setActive(pointFlowOffsetSlider, s.pointStyle.mode == Mode::Flow);
    pointFlowOffsetSlider->value(s.pointStyle.flowOffset);
    pointFlowOffset.emit(s.pointStyle.flowOffset);
    pointSizeSlider->value(pointSizeFraction);
    pointSize.emit(pointSizeFraction);

    // "Líneas"
    showColour(lineColourButton, s.lineStyle.colour);
    lineColour.emit(s.lineStyle.colour);
    if (s.lineStyle.mode == Mode::Flow) {
        lineColourFlowButton->setonly();
        lineColourFlow.emit();
    } else if (s.lineStyle.mode == Mode::Marker) {
        lineMarkerColourButton->setonly();
        lineMarkerColour.emit();
    } else {
        lineColourButton->setonly();
    }
    setActive(lineFlowOffsetSlider, s.lineStyle.mode == Mode::Flow);
    lineFlowOffsetSlider->value(s.lineStyle.flowOffset);
    lineFlowOffset.emit(s.lineStyle.flowOffset);
    lineWidthSlider->value(lineWidthFraction);
    lineWidth.emit(lineWidthFraction);
    flatLineShadingButton->value(s.flatLines);
    flatLineShading.emit(s.flatLines);

    // "Polígonos"
    showColour(polygonColourButton, s.polygonStyle.colour);
    polygonColour.emit(s.polygonStyle.colour);
    if (s.polygonStyle.mode == Mode::Flow) {
        polygonColourFlowButton->setonly();
        polygonColourFlow.emit();
    } else if (s.polygonStyle.mode == Mode::Marker) {
        polygonMarkerColourButton->setonly();
        polygonMarkerColour.emit();
    } else {
        polygonColourButton->setonly();
    }
    setActive(polygonFlowOffsetSlider, s.polygonStyle.mode == Mode::Flow);
    polygonFlowOffsetSlider->value(s.polygonStyle.flowOffset);
    polygonFlowOffset.emit(s.polygonStyle.flowOffset);
    flatPolygonShadingButton->value(s.flatPolygons);
    flatPolygonShading.emit(s.flatPolygons);

    // "Periodo de Color"
    periodInitialInput->value(s.period);
    colourPeriod.emit(s.period);
    periodStepInput->value(s.periodStep);
    colourPeriodStep.emit(s.periodStep);
    periodOriginInput->value(s.periodOrigin);
    colourPeriodOrigin.emit(s.periodOrigin);
    overlayButton->value(s.overlay);
    showPeriodOverlay.emit(s.overlay);

    // "Color de fondo / Iluminacion"
    showColour(backgroundColourButton, s.background);
    backgroundColour.emit(s.background);
    setActive(lightingIndicator, s.lighting);
    lighting.emit(s.lighting);

    // Regrown from nothing, as "Reiniciar" does (a scene that keeps its
    // growth is set back to it by the caller).
    restartGrowth.emit();
    if (paletteWindow) paletteWindow->redraw();
}
