// Builds the floating control palette: a fixed-size window whose scroll area
// holds twelve framed groups in two columns 168 pixels wide. The creation
// order of the groups and widgets fixes their order as children.
#include <FL/Enumerations.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Window.H>

#include "i18n/Translation.h"
#include "ui/ControlPalette.h"
#include "ui/Icons.h"
#include "ui/PaletteColours.h"
#include "ui/PaletteWindow.h"
#include "ui/ValueField.h"

namespace {

using namespace paletteColours;

// Side of every icon and colour button; the spiral light buttons use it for their width only.
constexpr int iconSize = 36;

// Leaves the group open: widgets made after it become its children until the caller calls end(),
// which every builder does last.
Fl_Group* beginGroup(int x, int y, int w, int h, const char* label) {
    auto* g = new Fl_Group(x, y, w, h, label);
    g->box(FL_PLASTIC_UP_BOX);
    g->color(panelGrey);
    g->labelsize(13);
    g->align(FL_ALIGN_TOP | FL_ALIGN_INSIDE);
    return g;
}

template <class Button = Fl_Button>
Button* newButton(int x, int y, int w, int h, const char* label, const char* tooltip,
                  Fl_Callback* callback) {
    // Every button built here shares the plastic box, grey face and 13-point label; callers
    // override what differs.
    auto* b = new Button(x, y, w, h, label);
    b->box(FL_PLASTIC_UP_BOX);
    b->color(panelGrey);
    b->labelsize(13);
    b->tooltip(tooltip);
    b->callback(callback);
    return b;
}

// A 36 x 36 radio or toggle button that shows an icon in place of a label.
Fl_Button* iconButton(int x, int y, uchar type, Fl_Pixmap& icon, Fl_Color selection,
                      const char* tooltip, Fl_Callback* callback, bool on) {
    Fl_Button* b = newButton(x, y, iconSize, iconSize, nullptr, tooltip, callback);
    // type sets radio or toggle behaviour; FLTK turns radio buttons off only among siblings in the
    // same group, so each framed group is one radio set.
    b->type(type);
    b->image(icon);
    b->selection_color(selection);
    // The starting state: each builder turns on exactly one radio button per set, such as the
    // sphere rather than the plane.
    b->value(on);
    return b;
}

// A radio button showing a fixed colour as its face; it reopens its dialog
// on every release, also when it is already selected.
Fl_Button* colourButton(int x, int y, Fl_Color colour, Fl_Color selection, const char* tooltip,
                        Fl_Callback* callback, bool on) {
    Fl_Button* b = newButton(x, y, iconSize, iconSize, nullptr, tooltip, callback);
    b->type(FL_RADIO_BUTTON);
    b->box(FL_THIN_UP_BOX);
    b->down_box(FL_THIN_DOWN_BOX);
    b->color(colour);
    b->selection_color(selection);
    b->when(FL_WHEN_RELEASE_ALWAYS);
    b->value(on);
    return b;
}

Fl_Slider* newSlider(int x, int y, int w, int h, const char* label, const char* tooltip,
                     Fl_Callback* callback, double step, double value) {
    auto* s = new Fl_Slider(x, y, w, h, label);
    s->type(FL_HOR_NICE_SLIDER);
    s->box(FL_PLASTIC_DOWN_BOX);
    s->selection_color(blue);
    // Every slider runs from 0 to 1; the point-count slider alone gets its own range later, in
    // syncPointCount.
    s->bounds(0, 1);
    s->step(step);
    s->value(value);
    s->tooltip(tooltip);
    s->callback(callback);
    return s;
}

// A slider whose icon, drawn below it, explains the scale.
Fl_Slider* iconSlider(int x, int y, int w, Fl_Pixmap& icon, Fl_Align extraAlign,
                      const char* tooltip, Fl_Callback* callback, double value) {
    // Fixed height 24 and step 0.001, so the position moves in thousandths of the range.
    Fl_Slider* s = newSlider(x, y, w, 24, nullptr, tooltip, callback, 0.001, value);
    s->image(icon);
    // The icon goes below the slider; extraAlign adds flags such as FL_ALIGN_WRAP.
    s->align(FL_ALIGN_BOTTOM | extraAlign);
    return s;
}

// Serves both the editable ValueField and the display-only Fl_Value_Output, which share bounds,
// step and value.
template <class Valuator>
Valuator* newValueField(int x, int y, int w, int h, const char* label, double min, double max,
                        double step, double value) {
    auto* v = new Valuator(x, y, w, h, label);
    v->box(FL_PLASTIC_DOWN_BOX);
    v->color(panelGrey);
    v->labelsize(13);
    v->textsize(13);
    v->bounds(min, max);
    v->step(step);
    v->value(value);
    return v;
}

// Light colours of the sixteen spiral buttons, repeating every eight.
constexpr Fl_Color spiralLight[8] = {88, 91, 95, 71, 183, 220, 232, 248};
// Starting labels, replaced by showSpiralSteps once a scene is shown; each has a trailing space
// except the four-digit one, the same padding showSpiralSteps applies.
constexpr const char* spiralLabel[16] = {"1 ",   "2 ",   "3 ",   "5 ",  "8 ",   "13 ",
                                         "21 ",  "34 ",  "55 ",  "89 ", "144 ", "233 ",
                                         "377 ", "610 ", "987 ", "1597"};
// With the buttons 36 x 18, neighbours sit one width apart in x and one height apart in y: the
// first four fill a 2 x 2 block right of the target pair, and the other twelve fill three rows of
// four from x 180.
constexpr int spiralX[16] = {252, 288, 252, 288, 180, 216, 252, 288,
                             180, 216, 252, 288, 180, 216, 252, 288};
constexpr int spiralY[16] = {384, 384, 402, 402, 420, 420, 420, 420,
                             438, 438, 438, 438, 456, 456, 456, 456};

}  // namespace

// Built at most once and then returned as is. The window keeps its size and, being non-modal,
// stays above the program's other windows while still letting events reach them.
Fl_Window* ControlPalette::makePaletteWindow() {
    if (paletteWindow) return paletteWindow;

    auto* window = new PaletteWindow(336, 480, tr("Paleta de controles"));
    // Files dropped on the palette reach the same fileDropped signal as drops on the main window.
    window->drops.dropped = [this](const std::string& path) { fileDropped.emit(path); };
    paletteWindow = window;
    paletteWindow->user_data(this);
    // The scroll area covers the whole window, and each group built next becomes its child because
    // the scroll stays open until its end().
    paletteScroll = new Fl_Scroll(0, 0, 336, 480);
    paletteScroll->box(FL_FLAT_BOX);

    // The groups tile the 336 x 480 area: the left column holds Mapeado and Espirales side by
    // side, then Primitivas, Densidad, background, point count and growth at 60 pixels each and
    // the 120-pixel period group; the right column stacks Puntos, Líneas, Polígonos and Espirales
    // fijas at 120 each.
    buildPointCountGroup();
    buildMappingGroup();
    buildDensityGroup();
    buildSpiralModeGroup();
    buildPrimitivesGroup();
    buildFixedSpiralsGroup();
    buildPointsGroup();
    buildLinesGroup();
    buildPeriodGroup();
    buildGrowthGroup();
    buildPolygonsGroup();
    buildBackgroundGroup();

    paletteScroll->end();
    paletteWindow->end();
    paletteWindow->resizable(nullptr);
    paletteWindow->set_non_modal();
    return paletteWindow;
}

// The slider's logarithmic range and position come from the input, in
// syncPointCount, once the window exists.
void ControlPalette::buildPointCountGroup() {
    Fl_Group* g = beginGroup(0, 240, 168, 60, tr("Número de puntos"));
    // Step 0 leaves the slider continuous; showScene puts it at the natural log of the point
    // count, so 4181 points sit at about 8.34.
    pointCountSlider =
        newSlider(6, 260, 156, 18, nullptr, tr("Arrastrar cursor para cambiar numero de puntos"),
                  onPointCountSlider, 0, 0);
    // Accepts whole counts from 50 to 99999 and starts at 4181.
    pointCountInput = newValueField<ValueField>(30, 278, 90, 16, nullptr, 50, 99999, 1, 4181);
    pointCountInput->tooltip(tr("Escribir valor, o arrastrar (izdo/dcho)"));
    pointCountInput->callback(onPointCountInput);
    // The two outputs show the input's bounds at its left and right; deactivated, they only
    // display.
    pointCountMinOutput = newValueField<Fl_Value_Output>(6, 278, 24, 16, nullptr, 50, 50, 1, 50);
    pointCountMinOutput->deactivate();
    pointCountMaxOutput =
        newValueField<Fl_Value_Output>(120, 278, 42, 16, nullptr, 99999, 99999, 1, 99999);
    pointCountMaxOutput->deactivate();
    g->end();
}

void ControlPalette::buildMappingGroup() {
    Fl_Group* g = beginGroup(0, 0, 84, 60, tr("Mapeado"));
    // The plane starts off and the sphere on; the two form one radio set.
    planeButton = iconButton(6, 20, FL_RADIO_BUTTON, planeIcon, yellow, tr("Mapear sobre un plano"),
                             onPlane, false);
    sphereButton = iconButton(42, 20, FL_RADIO_BUTTON, sphereIcon, yellow,
                              tr("Mapear sobre una esfera"), onSphere, true);
    g->end();
}

void ControlPalette::buildDensityGroup() {
    Fl_Group* g = beginGroup(0, 120, 168, 60, tr("Densidad"));
    densityUniformButton = iconButton(24, 140, FL_RADIO_BUTTON, sqrtIcon, yellow,
                                      tr("Densidad uniforme - Crecimiento central más rápido"),
                                      onDensityUniform, true);
    densityNaturalButton =
        iconButton(66, 140, FL_RADIO_BUTTON, linearIcon, yellow,
                   tr("Densidad natural - Crecimiento uniforme"), onDensityNatural, false);
    slowCentralGrowthButton =
        iconButton(108, 140, FL_RADIO_BUTTON, squareIcon, yellow,
                   tr("Crecimiento central más lento"), onSlowCentralGrowth, false);
    g->end();
}

void ControlPalette::buildSpiralModeGroup() {
    Fl_Group* g = beginGroup(84, 0, 84, 60, tr("Espirales"));
    adaptiveSpiralsButton = iconButton(126, 20, FL_RADIO_BUTTON, adaptiveSpiralsIcon, yellow,
                                       tr("Espirales adaptativas"), onAdaptiveSpirals, true);
    adaptiveSpiralsButton->down_box(FL_FLAT_BOX);
    fixedSpiralsButton = iconButton(90, 20, FL_RADIO_BUTTON, fixedSpiralsIcon, yellow,
                                    tr("Espirales fijas"), onFixedSpirals, false);
    fixedSpiralsButton->down_box(FL_FLAT_BOX);
    g->end();
}

void ControlPalette::buildPrimitivesGroup() {
    Fl_Group* g = beginGroup(0, 60, 168, 60, tr("Primitivas"));
    // Made in the order lines, polygons, points, while on screen points come first at x 24; all
    // three are toggles that start on.
    showLinesButton = iconButton(66, 80, FL_TOGGLE_BUTTON, linesIcon, green,
                                 tr("Mostrar/ocultar líneas"), onShowLines, true);
    showPolygonsButton = iconButton(108, 80, FL_TOGGLE_BUTTON, polygonsIcon, green,
                                    tr("Mostrar/ocultar polígonos"), onShowPolygons, true);
    showPointsButton = iconButton(24, 80, FL_TOGGLE_BUTTON, pointsIcon, green,
                                  tr("Mostrar/ocultar puntos"), onShowPoints, true);
    g->end();
}

// Inactive until "Espirales fijas" is chosen. The target pair sits in an
// inner group of its own so that it forms a radio set apart.
void ControlPalette::buildFixedSpiralsGroup() {
    // Starts inactive, matching the adaptive spirals button that starts on; showScene activates it
    // only when the scene is not adaptive.
    fixedSpiralsGroup = beginGroup(168, 360, 168, 120, tr("Espirales fijas"));
    fixedSpiralsGroup->deactivate();

    auto* target = new Fl_Group(174, 374, 78, 58);
    // Both target buttons share onSpiralTarget; lines starts selected.
    spiralTargetLinesButton = iconButton(180, 384, FL_RADIO_BUTTON, linesIcon, yellow,
                                         tr("Mostrar/ocultar líneas"), onSpiralTarget, true);
    spiralTargetLinesButton->down_box(FL_PLASTIC_DOWN_BOX);
    spiralTargetPolygonsButton = iconButton(216, 384, FL_RADIO_BUTTON, polygonsIcon, yellow,
                                            tr("Mostrar/ocultar polígonos"), onSpiralTarget, false);
    spiralTargetPolygonsButton->down_box(FL_FLAT_BOX);
    target->end();

    // Sixteen light buttons in table order; each starts lit, calls back on every change of value
    // and takes the light colour k % 8, so buttons k and k + 8 share a colour.
    for (int k = 0; k < 16; ++k) {
        Fl_Light_Button* b = newButton<Fl_Light_Button>(spiralX[k], spiralY[k], 36, 18,
                                                        spiralLabel[k], nullptr, onSpiralButton);
        b->labelfont(FL_TIMES_BOLD);
        b->labelsize(12);
        // The label is drawn inside at the right edge, leaving the light on the left.
        b->align(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
        b->when(FL_WHEN_CHANGED);
        b->selection_color(spiralLight[k % 8]);
        b->value(1);
        spiralButtons[k] = b;
    }
    fixedSpiralsGroup->end();
}

void ControlPalette::buildPointsGroup() {
    Fl_Group* g = beginGroup(168, 0, 168, 120, tr("Puntos"));
    // The colour button starts as the selected mode, with red as its face both up and down.
    pointColourButton =
        colourButton(174, 24, red, red, tr("Elegir color de puntos..."), onPointColour, true);
    // Inactive until flow mode is chosen; showScene activates it only for Mode::Flow.
    pointFlowOffsetSlider = iconSlider(282, 24, 42, flowOffsetStrip, FL_ALIGN_WRAP,
                                       tr("Offset de flujo de color"), onPointFlowOffset, 0);
    pointFlowOffsetSlider->deactivate();
    // Made after the slider but placed left of it at x 246, so child order and screen order differ
    // here.
    pointColourFlowButton = iconButton(246, 24, FL_RADIO_BUTTON, colourFlowIcon, oldYellow,
                                       tr("Flujo de color de puntos"), onPointColourFlow, false);
    pointSizeSlider =
        iconSlider(222, 72, 108, pointSizeWedge, 0, tr("Tamaño de puntos"), onPointSize, 0);
    g->end();
}

void ControlPalette::buildLinesGroup() {
    Fl_Group* g = beginGroup(168, 120, 168, 120, tr("Líneas"));
    lineMarkerColourButton = iconButton(210, 144, FL_RADIO_BUTTON, markerColourIcon, oldYellow,
                                        tr("Color de líneas: marcador"), onLineMarkerColour, false);
    lineColourButton =
        colourButton(174, 144, 32, 56, tr("Elegir color de líneas..."), onLineColour, true);
    lineColourFlowButton = iconButton(252, 144, FL_RADIO_BUTTON, colourFlowIcon, oldYellow,
                                      tr("Flujo de color de líneas"), onLineColourFlow, false);
    lineFlowOffsetSlider = iconSlider(288, 144, 42, flowOffsetStrip, FL_ALIGN_WRAP,
                                      tr("Offset de flujo de color"), onLineFlowOffset, 0.5);
    lineFlowOffsetSlider->deactivate();
    lineWidthSlider = iconSlider(222, 192, 108, lineWidthWedge, FL_ALIGN_WRAP,
                                 tr("Anchura de líneas"), onLineWidth, 0);
    flatLineShadingButton =
        iconButton(174, 192, FL_TOGGLE_BUTTON, flatSmoothIcon, oldGreen,
                   tr("Color de lineas plano / suavizado"), onFlatLineShading, false);
    g->end();
}

void ControlPalette::buildPeriodGroup() {
    Fl_Group* g = beginGroup(0, 360, 168, 120, tr("Periodo de Color"));
    startButton = newButton(6, 384, 42, 18, tr("Start"), tr("Iniciar flujo de color"), onStart);
    startButton->selection_color(oldYellow);
    stopButton = newButton(48, 384, 42, 18, tr("Stop"), tr("Parar flujo de color"), onStop);
    stopButton->selection_color(oldYellow);
    resetButton = newButton(6, 402, 84, 18, tr("Reset"), tr("Volver al valor inicial"), onReset);
    resetButton->selection_color(oldYellow);

    // The initial period runs from 0 to 1000 in steps of 0.00001 and starts at 0.618; the step per
    // frame below runs from -1 to 1 in steps of 0.00000001 and starts at 0.000001.
    periodInitialInput =
        newValueField<ValueField>(66, 432, 84, 18, tr("Inicial"), 0, 1000, 0.00001, 0.618);
    periodInitialInput->color(lightGrey);
    periodInitialInput->tooltip(tr("Valor inicial del periodo de color"));
    periodInitialInput->callback(onPeriodInitial);
    periodStepInput =
        newValueField<ValueField>(66, 450, 84, 18, tr("Incr."), -1, 1, 0.00000001, 0.000001);
    periodStepInput->color(lightGrey);
    periodStepInput->tooltip(tr("Incremento por frame del periodo de color"));
    periodStepInput->callback(onPeriodStep);
    // Runs from 0 to 1 in steps of 0.0001 and starts at 0.
    periodOriginInput = newValueField<ValueField>(132, 402, 30, 16, tr("Origen"), 0, 1, 0.0001, 0);
    periodOriginInput->tooltip(tr("No implementado."));
    periodOriginInput->callback(onPeriodOrigin);

    overlayButton = newButton<Fl_Light_Button>(
        108, 384, 54, 18, tr("OSD"), tr("Mostrar/Ocultar periodo instantaneo sobreimpuesto"),
        onOverlay);
    overlayButton->selection_color(red);
    // Starts unlit; showScene sets it from the scene's overlay flag.
    overlayButton->value(0);
    g->end();
}

void ControlPalette::buildGrowthGroup() {
    Fl_Group* g = beginGroup(0, 300, 168, 60, tr("Crecimiento"));
    // The slider shows the square root of the growth speed, as showScene sets it, so its starting
    // 0.1 stands for a speed of 0.1² = 0.01. The leading spaces indent the label, which sits above
    // the slider at the left.
    speedSlider = newSlider(6, 338, 156, 18, tr("  Velocidad"),
                            tr("Arrastrar cursor para modificar velocidad"), onSpeed, 0.001, 0.1);
    speedSlider->align(FL_ALIGN_TOP | FL_ALIGN_LEFT);
    // Its pointer is not kept; only its callback acts on a press.
    newButton(84, 320, 78, 18, tr("Reiniciar"), tr("Reiniciar el crecimiento desce cero"),
              onRestart);
    g->end();
}

// "Blanco" comes first, so the two buttons made after it, which cover its
// whole rectangle, are drawn over it and take its clicks.
void ControlPalette::buildPolygonsGroup() {
    Fl_Group* g = beginGroup(168, 240, 168, 120, tr("Polígonos"));
    // Given no value, Blanco starts off; in this radio set the colour flow button is the one that
    // starts on.
    polygonWhiteButton = newButton(186, 266, 54, 10, tr("Blanco"), nullptr, onPolygonWhite);
    polygonWhiteButton->type(FL_RADIO_BUTTON);
    polygonWhiteButton->color(lightGrey);
    polygonWhiteButton->selection_color(oldYellow);
    polygonMarkerColourButton =
        iconButton(210, 264, FL_RADIO_BUTTON, markerColourIcon, oldYellow,
                   tr("Color de polígonos: marcador de espirales"), onPolygonMarkerColour, false);
    polygonColourButton =
        colourButton(174, 264, 55, 55, tr("Elegir color de polígonos..."), onPolygonColour, false);
    // Left active, unlike the points and lines offsets, matching the flow mode the polygons start
    // in.
    polygonFlowOffsetSlider = iconSlider(288, 264, 42, flowOffsetStrip, FL_ALIGN_WRAP,
                                         tr("Offset de flujo de color"), onPolygonFlowOffset, 0);
    polygonColourFlowButton =
        iconButton(252, 264, FL_RADIO_BUTTON, colourFlowIcon, oldYellow,
                   tr("Flujo de color de polígonos"), onPolygonColourFlow, true);
    flatPolygonShadingButton =
        iconButton(174, 312, FL_TOGGLE_BUTTON, flatSmoothIcon, oldGreen,
                   tr("Color de polígonos plano / suavizado"), onFlatPolygonShading, false);
    g->end();
}

// The lighting button is only a frame over the indicator group, whose lit or
// unlit bulb shows through it.
void ControlPalette::buildBackgroundGroup() {
    Fl_Group* g = beginGroup(0, 180, 168, 60, tr("Color de fondo / Iluminacion"));
    backgroundColourButton = newButton(30, 198, 36, 36, nullptr, nullptr, onBackgroundColour);
    backgroundColourButton->box(FL_THIN_UP_BOX);
    backgroundColourButton->down_box(FL_THIN_DOWN_BOX);
    backgroundColourButton->color(237);
    backgroundColourButton->selection_color(237);

    // An inactive group draws its deimage, so setActive in showScene switches between the lit and
    // unlit bulb by the scene's lighting flag.
    lightingIndicator = new Fl_Group(96, 198, 36, 36);
    lightingIndicator->image(bulbOnIcon);
    lightingIndicator->deimage(bulbOffIcon);
    lightingIndicator->align(FL_ALIGN_INSIDE);
    lightingIndicator->end();

    // Made after the indicator on the same 36 x 36 rectangle, so it is drawn on top and takes the
    // clicks, while its frame-only boxes leave the bulb visible.
    lightingButton = newButton(96, 198, 36, 36, nullptr, nullptr, onLighting);
    lightingButton->box(FL_PLASTIC_UP_FRAME);
    lightingButton->down_box(FL_PLASTIC_DOWN_FRAME);
    // Calls back on every release, also when the button's value does not change.
    lightingButton->when(FL_WHEN_RELEASE_ALWAYS);
    g->end();
}
