// The built windows against their layout tables: class, place, box, colours,
// texts, initial state and activation of every widget, and the order in
// which the widgets were made.
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Slider.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "render/FltkAdaptor.h"
#include "tests/ui/PaletteFixture.h"
#include "ui/Icons.h"
#include "ui/MainWindow.h"
#include "ui/PaletteWindow.h"
#include "ui/ValueField.h"

namespace {

std::string text(const char* s) {
    return s ? s : "<none>";
}

// The toolkit's own window callback: closing the window hides it.
const auto windowDefault = reinterpret_cast<Fl_Callback*>(Fl_Window::default_callback);

// A button row with -1 as selection colour skips that check; in slider rows it fills the colour
// field, which is compared only for inputs and outputs.
constexpr int unset = -1;  // a colour the table leaves to the toolkit
// These three are the values Fl_Button::type() reports; push, 0, is the plain button type.
constexpr int radio = FL_RADIO_BUTTON;
constexpr int toggle = FL_TOGGLE_BUTTON;
constexpr int push = 0;
// With FL_WHEN_RELEASE the callback fires on release only when the value changed; the
// colour-choosing and lighting buttons expect FL_WHEN_RELEASE_ALWAYS, so a click on an already set
// button still fires.
constexpr Fl_When release = FL_WHEN_RELEASE;
constexpr Fl_When always = FL_WHEN_RELEASE_ALWAYS;

// Four separate checks, so a failure names the one coordinate that is off; coordinates are
// window-relative, as the toolkit stores them.
void expectGeometry(const Fl_Widget* w, int x, int y, int width, int height) {
    EXPECT_EQ(w->x(), x);
    EXPECT_EQ(w->y(), y);
    EXPECT_EQ(w->w(), width);
    EXPECT_EQ(w->h(), height);
}

// Expected state of one button: group is its parent's label, or nullptr for the spiral target
// pair, whose parent is an unlabeled group; icon is compared by address and value is the state at
// start.
struct ButtonRow {
    const char* member;
    Fl_Button* widget;
    const char* group;
    int x, y, w, h;
    int type;
    Fl_Boxtype box, downBox;
    int colour, selection;
    const char* label;
    const char* tooltip;
    Fl_Image* icon;
    int value;
    Fl_When when;
};

// cls must equal the widget's exact dynamic type; colour is checked only for inputs and outputs,
// and align for sliders only when the row has an icon or a label.
struct ValuatorRow {
    const char* member;
    Fl_Valuator* widget;
    const std::type_info& cls;
    const char* group;
    int x, y, w, h;
    int colour;
    const char* label;
    const char* tooltip;
    double min, max, step, value;
    Fl_Image* icon;
    Fl_Align align;
    bool active;
};

// The palette's framed groups: their labels, places and, in creation order,
// the widgets they hold.
struct GroupRow {
    const char* label;
    int x, y, w, h;
    // Compared pointer by pointer, so both membership and creation order must match.
    std::vector<Fl_Widget*> children;
};

}  // namespace

// The palette's window and value inputs are the toolkit's, with the repaint
// and typing behaviour of their subclasses.
TEST_F(PaletteTest, PaletteWindowAndScrollArea) {
    Fl_Window* win = palette.paletteWindow;
    // typeid of the dereferenced pointer gives the dynamic type, so this holds only for a
    // PaletteWindow itself, not for a further subclass.
    EXPECT_EQ(typeid(*win), typeid(PaletteWindow));
    EXPECT_EQ(win->w(), 336);
    EXPECT_EQ(win->h(), 480);
    EXPECT_EQ(text(win->label()), "Paleta de controles");
    EXPECT_EQ(win->user_data(), &palette);
    // A non-modal window stays above its parent without blocking input to it.
    EXPECT_TRUE(win->non_modal());
    // With no resizable widget the window keeps its fixed 336 by 480 size.
    EXPECT_EQ(win->resizable(), nullptr);
    EXPECT_EQ(win->callback(), windowDefault);
    // The window holds nothing but the scroll area, which covers it exactly.
    ASSERT_EQ(win->children(), 1);
    EXPECT_EQ(win->child(0), palette.paletteScroll);
    expectGeometry(palette.paletteScroll, 0, 0, 336, 480);
    EXPECT_EQ(palette.paletteScroll->box(), FL_FLAT_BOX);
}

TEST_F(PaletteTest, GroupsInCreationOrder) {
    ControlPalette& p = palette;
    // The restart button has no member of its own, so it is found by its label; the table needs
    // its pointer.
    Fl_Widget* restart = findByLabel(p.paletteScroll, "Reiniciar");
    ASSERT_NE(restart, nullptr);
    // "Espirales fijas" holds the spiral target pair's group first, then all 16 spiral buttons in
    // array order.
    std::vector<Fl_Widget*> fixed = {p.spiralTargetLinesButton->parent()};
    for (Fl_Widget* b : p.spiralButtons) fixed.push_back(b);
    // clang-format off
    const std::vector<GroupRow> groups = {
        {"Número de puntos", 0, 240, 168, 60,
         {p.pointCountSlider, p.pointCountInput, p.pointCountMinOutput, p.pointCountMaxOutput}},
        {"Mapeado", 0, 0, 84, 60, {p.planeButton, p.sphereButton}},
        {"Densidad", 0, 120, 168, 60,
         {p.densityUniformButton, p.densityNaturalButton, p.slowCentralGrowthButton}},
        {"Espirales", 84, 0, 84, 60, {p.adaptiveSpiralsButton, p.fixedSpiralsButton}},
        {"Primitivas", 0, 60, 168, 60,
         {p.showLinesButton, p.showPolygonsButton, p.showPointsButton}},
        {"Espirales fijas", 168, 360, 168, 120, fixed},
        {"Puntos", 168, 0, 168, 120,
         {p.pointColourButton, p.pointFlowOffsetSlider, p.pointColourFlowButton,
          p.pointSizeSlider}},
        {"Líneas", 168, 120, 168, 120,
         {p.lineMarkerColourButton, p.lineColourButton, p.lineColourFlowButton,
          p.lineFlowOffsetSlider, p.lineWidthSlider, p.flatLineShadingButton}},
        {"Periodo de Color", 0, 360, 168, 120,
         {p.startButton, p.stopButton, p.resetButton, p.periodInitialInput, p.periodStepInput,
          p.periodOriginInput, p.overlayButton}},
        {"Crecimiento", 0, 300, 168, 60, {p.speedSlider, restart}},
        {"Polígonos", 168, 240, 168, 120,
         {p.polygonWhiteButton, p.polygonMarkerColourButton, p.polygonColourButton,
          p.polygonFlowOffsetSlider, p.polygonColourFlowButton, p.flatPolygonShadingButton}},
        {"Color de fondo / Iluminacion", 0, 180, 168, 60,
         {p.backgroundColourButton, p.lightingIndicator, p.lightingButton}},
    };
    // clang-format on

    std::vector<Fl_Group*> made;  // the scroll area's own scrollbars aside
    // Fl_Scroll keeps its two scrollbars among its children, so they are skipped; what remains
    // must be the twelve groups in creation order, which is not their screen order ("Mapeado" at y
    // 0 is the second made).
    for (int i = 0; i < p.paletteScroll->children(); ++i)
        if (!dynamic_cast<Fl_Scrollbar*>(p.paletteScroll->child(i)))
            made.push_back(p.paletteScroll->child(i)->as_group());
    ASSERT_EQ(made.size(), groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const GroupRow& row = groups[i];
        Fl_Group* g = made[i];
        SCOPED_TRACE(row.label);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(typeid(*g), typeid(Fl_Group));
        EXPECT_EQ(text(g->label()), row.label);
        expectGeometry(g, row.x, row.y, row.w, row.h);
        EXPECT_EQ(g->box(), FL_PLASTIC_UP_BOX);
        EXPECT_EQ(g->color(), 41u);
        EXPECT_EQ(g->labelsize(), 13);
        // The group label sits inside the frame, along its top.
        EXPECT_EQ(g->align(), FL_ALIGN_TOP | FL_ALIGN_INSIDE);
        ASSERT_EQ(g->children(), int(row.children.size()));
        for (int c = 0; c < g->children(); ++c) EXPECT_EQ(g->child(c), row.children[c]);
    }
    // The sixth group made is the one the palette exposes as fixedSpiralsGroup; it starts
    // inactive, while the button table has adaptive spirals as the initial choice.
    EXPECT_EQ(made[5], p.fixedSpiralsGroup);
    EXPECT_FALSE(p.fixedSpiralsGroup->active());
}

TEST_F(PaletteTest, ButtonTable) {
    ControlPalette& p = palette;
    // findByLabel returns Fl_Widget*, so the restart button is cast down to fit the row; a missing
    // label gives nullptr, which the ASSERT_NE in the loop catches.
    auto* restart = static_cast<Fl_Button*>(findByLabel(p.paletteScroll, "Reiniciar"));
    const Fl_Boxtype up = FL_PLASTIC_UP_BOX;
    const Fl_Boxtype none = FL_NO_BOX;
    // clang-format off
    const std::vector<ButtonRow> rows = {
        {"planeButton", p.planeButton, "Mapeado", 6, 20, 36, 36, radio, up, none, 41, 95, nullptr, "Mapear sobre un plano", &planeIcon, 0, release},
        {"sphereButton", p.sphereButton, "Mapeado", 42, 20, 36, 36, radio, up, none, 41, 95, nullptr, "Mapear sobre una esfera", &sphereIcon, 1, release},
        {"densityUniformButton", p.densityUniformButton, "Densidad", 24, 140, 36, 36, radio, up, none, 41, 95, nullptr, "Densidad uniforme - Crecimiento central más rápido", &sqrtIcon, 1, release},
        {"densityNaturalButton", p.densityNaturalButton, "Densidad", 66, 140, 36, 36, radio, up, none, 41, 95, nullptr, "Densidad natural - Crecimiento uniforme", &linearIcon, 0, release},
        {"slowCentralGrowthButton", p.slowCentralGrowthButton, "Densidad", 108, 140, 36, 36, radio, up, none, 41, 95, nullptr, "Crecimiento central más lento", &squareIcon, 0, release},
        {"adaptiveSpiralsButton", p.adaptiveSpiralsButton, "Espirales", 126, 20, 36, 36, radio, up, FL_FLAT_BOX, 41, 95, nullptr, "Espirales adaptativas", &adaptiveSpiralsIcon, 1, release},
        {"fixedSpiralsButton", p.fixedSpiralsButton, "Espirales", 90, 20, 36, 36, radio, up, FL_FLAT_BOX, 41, 95, nullptr, "Espirales fijas", &fixedSpiralsIcon, 0, release},
        {"showLinesButton", p.showLinesButton, "Primitivas", 66, 80, 36, 36, toggle, up, none, 41, 63, nullptr, "Mostrar/ocultar líneas", &linesIcon, 1, release},
        {"showPolygonsButton", p.showPolygonsButton, "Primitivas", 108, 80, 36, 36, toggle, up, none, 41, 63, nullptr, "Mostrar/ocultar polígonos", &polygonsIcon, 1, release},
        {"showPointsButton", p.showPointsButton, "Primitivas", 24, 80, 36, 36, toggle, up, none, 41, 63, nullptr, "Mostrar/ocultar puntos", &pointsIcon, 1, release},
        {"spiralTargetLinesButton", p.spiralTargetLinesButton, nullptr, 180, 384, 36, 36, radio, up, FL_PLASTIC_DOWN_BOX, 41, 95, nullptr, "Mostrar/ocultar líneas", &linesIcon, 1, release},
        {"spiralTargetPolygonsButton", p.spiralTargetPolygonsButton, nullptr, 216, 384, 36, 36, radio, up, FL_FLAT_BOX, 41, 95, nullptr, "Mostrar/ocultar polígonos", &polygonsIcon, 0, release},
        {"pointColourButton", p.pointColourButton, "Puntos", 174, 24, 36, 36, radio, FL_THIN_UP_BOX, FL_THIN_DOWN_BOX, 88, 88, nullptr, "Elegir color de puntos...", nullptr, 1, always},
        {"pointColourFlowButton", p.pointColourFlowButton, "Puntos", 246, 24, 36, 36, radio, up, none, 41, 3, nullptr, "Flujo de color de puntos", &colourFlowIcon, 0, release},
        {"lineMarkerColourButton", p.lineMarkerColourButton, "Líneas", 210, 144, 36, 36, radio, up, none, 41, 3, nullptr, "Color de líneas: marcador", &markerColourIcon, 0, release},
        {"lineColourButton", p.lineColourButton, "Líneas", 174, 144, 36, 36, radio, FL_THIN_UP_BOX, FL_THIN_DOWN_BOX, 32, 56, nullptr, "Elegir color de líneas...", nullptr, 1, always},
        {"lineColourFlowButton", p.lineColourFlowButton, "Líneas", 252, 144, 36, 36, radio, up, none, 41, 3, nullptr, "Flujo de color de líneas", &colourFlowIcon, 0, release},
        {"flatLineShadingButton", p.flatLineShadingButton, "Líneas", 174, 192, 36, 36, toggle, up, none, 41, 2, nullptr, "Color de lineas plano / suavizado", &flatSmoothIcon, 0, release},
        {"startButton", p.startButton, "Periodo de Color", 6, 384, 42, 18, push, up, none, 41, 3, "Start", "Iniciar flujo de color", nullptr, 0, release},
        {"stopButton", p.stopButton, "Periodo de Color", 48, 384, 42, 18, push, up, none, 41, 3, "Stop", "Parar flujo de color", nullptr, 0, release},
        {"resetButton", p.resetButton, "Periodo de Color", 6, 402, 84, 18, push, up, none, 41, 3, "Reset", "Volver al valor inicial", nullptr, 0, release},
        {"overlayButton", p.overlayButton, "Periodo de Color", 108, 384, 54, 18, toggle, up, none, 41, 88, "OSD", "Mostrar/Ocultar periodo instantaneo sobreimpuesto", nullptr, 0, release},
        {"Reiniciar", restart, "Crecimiento", 84, 320, 78, 18, push, up, none, 41, unset, "Reiniciar", "Reiniciar el crecimiento desce cero", nullptr, 0, release},
        {"polygonWhiteButton", p.polygonWhiteButton, "Polígonos", 186, 266, 54, 10, radio, up, none, 49, 3, "Blanco", nullptr, nullptr, 0, release},
        {"polygonMarkerColourButton", p.polygonMarkerColourButton, "Polígonos", 210, 264, 36, 36, radio, up, none, 41, 3, nullptr, "Color de polígonos: marcador de espirales", &markerColourIcon, 0, release},
        {"polygonColourButton", p.polygonColourButton, "Polígonos", 174, 264, 36, 36, radio, FL_THIN_UP_BOX, FL_THIN_DOWN_BOX, 55, 55, nullptr, "Elegir color de polígonos...", nullptr, 0, always},
        {"polygonColourFlowButton", p.polygonColourFlowButton, "Polígonos", 252, 264, 36, 36, radio, up, none, 41, 3, nullptr, "Flujo de color de polígonos", &colourFlowIcon, 1, release},
        {"flatPolygonShadingButton", p.flatPolygonShadingButton, "Polígonos", 174, 312, 36, 36, toggle, up, none, 41, 2, nullptr, "Color de polígonos plano / suavizado", &flatSmoothIcon, 0, release},
        {"backgroundColourButton", p.backgroundColourButton, "Color de fondo / Iluminacion", 30, 198, 36, 36, push, FL_THIN_UP_BOX, FL_THIN_DOWN_BOX, 237, 237, nullptr, nullptr, nullptr, 0, release},
        {"lightingButton", p.lightingButton, "Color de fondo / Iluminacion", 96, 198, 36, 36, push, FL_PLASTIC_UP_FRAME, FL_PLASTIC_DOWN_FRAME, 41, unset, nullptr, nullptr, nullptr, 0, always},
    };
    // clang-format on
    for (const ButtonRow& r : rows) {
        SCOPED_TRACE(r.member);
        Fl_Button* b = r.widget;
        ASSERT_NE(b, nullptr);
        // Only the OSD overlay button is an Fl_Light_Button; every other row must be exactly
        // Fl_Button.
        EXPECT_EQ(typeid(*b), r.label && std::string(r.label) == "OSD" ? typeid(Fl_Light_Button)
                                                                       : typeid(Fl_Button));
        if (r.group) {
            EXPECT_EQ(text(b->parent()->label()), r.group);
        } else {  // the spiral target pair's own group inside "Espirales fijas"
            // The pair's parent is the unlabeled group, whose own parent is "Espirales fijas".
            EXPECT_EQ(b->parent()->parent(), palette.fixedSpiralsGroup);
        }
        expectGeometry(b, r.x, r.y, r.w, r.h);
        EXPECT_EQ(b->type(), r.type);
        EXPECT_EQ(b->box(), r.box);
        EXPECT_EQ(b->down_box(), r.downBox);
        EXPECT_EQ(b->color(), Fl_Color(r.colour));
        if (r.selection != unset) {
            EXPECT_EQ(b->selection_color(), Fl_Color(r.selection));
        }
        EXPECT_EQ(b->labelsize(), 13);
        // Both sides go through text, so a null expected label or tooltip matches only a null one.
        EXPECT_EQ(text(b->label()), text(r.label));
        EXPECT_EQ(text(b->tooltip()), text(r.tooltip));
        EXPECT_EQ(b->image(), r.icon);
        // Initial values fix the start-up choices, e.g. sphere 1 and plane 0, uniform density 1,
        // adaptive spirals 1.
        EXPECT_EQ(b->value(), r.value);
        EXPECT_EQ(b->when(), r.when);
        // active() reads the widget's own flag, so the spiral target buttons pass even though
        // their enclosing fixed-spirals group is inactive.
        EXPECT_TRUE(b->active());
    }
}

TEST_F(PaletteTest, SpiralButtonTable) {
    struct Row {
        const char* label;
        int x, y;
        Fl_Color light;
    };
    // Rows follow spiralButtons order; index 15, the "1597" button, is the one the callback test
    // turns off. Every label but the last ends in a space, and the exact strings are compared. The
    // first four buttons form a two-by-two block beside the target pair, the rest rows of four, 18
    // pixels apart; the light colours repeat every eight buttons.
    const Row rows[16] = {
        {"1 ", 252, 384, 88},    {"2 ", 288, 384, 91},    {"3 ", 252, 402, 95},
        {"5 ", 288, 402, 71},    {"8 ", 180, 420, 183},   {"13 ", 216, 420, 220},
        {"21 ", 252, 420, 232},  {"34 ", 288, 420, 248},  {"55 ", 180, 438, 88},
        {"89 ", 216, 438, 91},   {"144 ", 252, 438, 95},  {"233 ", 288, 438, 71},
        {"377 ", 180, 456, 183}, {"610 ", 216, 456, 220}, {"987 ", 252, 456, 232},
        {"1597", 288, 456, 248},
    };
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        Fl_Light_Button* b = palette.spiralButtons[k];
        EXPECT_EQ(typeid(*b), typeid(Fl_Light_Button));
        EXPECT_EQ(b->parent(), palette.fixedSpiralsGroup);
        EXPECT_EQ(text(b->label()), rows[k].label);
        expectGeometry(b, rows[k].x, rows[k].y, 36, 18);
        // A light button's selection colour is the colour of its light when on.
        EXPECT_EQ(b->selection_color(), rows[k].light);
        EXPECT_EQ(b->labelfont(), FL_TIMES_BOLD);
        EXPECT_EQ(b->labelsize(), 12);
        EXPECT_EQ(b->align(), FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
        // FL_WHEN_CHANGED runs the callback on each toggle at once, not on release.
        EXPECT_EQ(b->when(), FL_WHEN_CHANGED);
        EXPECT_EQ(b->box(), FL_PLASTIC_UP_BOX);
        EXPECT_EQ(b->color(), 41u);
        EXPECT_EQ(b->tooltip(), nullptr);
        // All sixteen start switched on.
        EXPECT_EQ(b->value(), 1);
    }
    // The target pair's group is reached through the lines button's parent, so child 0 is that
    // button; only child 1 needs checking.
    Fl_Group* target = palette.spiralTargetLinesButton->parent();
    EXPECT_EQ(typeid(*target), typeid(Fl_Group));
    // Its 78-pixel width ends at x 252, where the spiral block's first column starts.
    expectGeometry(target, 174, 374, 78, 58);
    EXPECT_EQ(target->box(), FL_NO_BOX);
    EXPECT_EQ(target->label(), nullptr);
    ASSERT_EQ(target->children(), 2);
    EXPECT_EQ(target->child(1), palette.spiralTargetPolygonsButton);
}

TEST_F(PaletteTest, ValuatorTable) {
    ControlPalette& p = palette;
    const Fl_Align below = FL_ALIGN_BOTTOM;
    const Fl_Align wrapBelow = FL_ALIGN_BOTTOM | FL_ALIGN_WRAP;
    // The point-count slider works on logarithms: its range is log(50) to log(99999) and it starts
    // at log(4181), the count emitted at start-up; in the callback test log(1000) is expected to
    // emit 1000.
    const double lo = std::log(50.0), hi = std::log(99999.0), start = std::log(4181.0);
    const auto& slider = typeid(Fl_Slider);
    // The point-count and period inputs must be ValueField exactly, not a plain Fl_Value_Input.
    const auto& input = typeid(ValueField);
    const auto& output = typeid(Fl_Value_Output);
    // clang-format off
    const std::vector<ValuatorRow> rows = {
        {"pointCountSlider", p.pointCountSlider, slider, "Número de puntos", 6, 260, 156, 18, unset, nullptr, "Arrastrar cursor para cambiar numero de puntos", lo, hi, 0, start, nullptr, FL_ALIGN_BOTTOM, true},
        {"pointCountInput", p.pointCountInput, input, "Número de puntos", 30, 278, 90, 16, 41, nullptr, "Escribir valor, o arrastrar (izdo/dcho)", 50, 99999, 1, 4181, nullptr, FL_ALIGN_LEFT, true},
        {"pointCountMinOutput", p.pointCountMinOutput, output, "Número de puntos", 6, 278, 24, 16, 41, nullptr, nullptr, 50, 50, 1, 50, nullptr, FL_ALIGN_LEFT, false},
        {"pointCountMaxOutput", p.pointCountMaxOutput, output, "Número de puntos", 120, 278, 42, 16, 41, nullptr, nullptr, 99999, 99999, 1, 99999, nullptr, FL_ALIGN_LEFT, false},
        {"pointFlowOffsetSlider", p.pointFlowOffsetSlider, slider, "Puntos", 282, 24, 42, 24, unset, nullptr, "Offset de flujo de color", 0, 1, 0.001, 0, &flowOffsetStrip, wrapBelow, false},
        {"pointSizeSlider", p.pointSizeSlider, slider, "Puntos", 222, 72, 108, 24, unset, nullptr, "Tamaño de puntos", 0, 1, 0.001, 0, &pointSizeWedge, below, true},
        {"lineFlowOffsetSlider", p.lineFlowOffsetSlider, slider, "Líneas", 288, 144, 42, 24, unset, nullptr, "Offset de flujo de color", 0, 1, 0.001, 0.5, &flowOffsetStrip, wrapBelow, false},
        {"lineWidthSlider", p.lineWidthSlider, slider, "Líneas", 222, 192, 108, 24, unset, nullptr, "Anchura de líneas", 0, 1, 0.001, 0, &lineWidthWedge, wrapBelow, true},
        {"periodInitialInput", p.periodInitialInput, input, "Periodo de Color", 66, 432, 84, 18, 49, "Inicial", "Valor inicial del periodo de color", 0, 1000, 0.00001, 0.618, nullptr, FL_ALIGN_LEFT, true},
        {"periodStepInput", p.periodStepInput, input, "Periodo de Color", 66, 450, 84, 18, 49, "Incr.", "Incremento por frame del periodo de color", -1, 1, 0.00000001, 0.000001, nullptr, FL_ALIGN_LEFT, true},
        {"periodOriginInput", p.periodOriginInput, input, "Periodo de Color", 132, 402, 30, 16, 41, "Origen", "No implementado.", 0, 1, 0.0001, 0, nullptr, FL_ALIGN_LEFT, true},
        {"speedSlider", p.speedSlider, slider, "Crecimiento", 6, 338, 156, 18, unset, "  Velocidad", "Arrastrar cursor para modificar velocidad", 0, 1, 0.001, 0.1, nullptr, FL_ALIGN_TOP | FL_ALIGN_LEFT, true},
        {"polygonFlowOffsetSlider", p.polygonFlowOffsetSlider, slider, "Polígonos", 288, 264, 42, 24, unset, nullptr, "Offset de flujo de color", 0, 1, 0.001, 0, &flowOffsetStrip, wrapBelow, true},
    };
    // clang-format on
    for (const ValuatorRow& r : rows) {
        SCOPED_TRACE(r.member);
        Fl_Valuator* v = r.widget;
        EXPECT_EQ(typeid(*v), r.cls);
        EXPECT_EQ(text(v->parent()->label()), r.group);
        expectGeometry(v, r.x, r.y, r.w, r.h);
        EXPECT_EQ(text(v->label()), text(r.label));
        EXPECT_EQ(text(v->tooltip()), text(r.tooltip));
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so logarithms computed here match
        // those the palette computed.
        EXPECT_DOUBLE_EQ(v->minimum(), r.min);
        EXPECT_DOUBLE_EQ(v->maximum(), r.max);
        EXPECT_DOUBLE_EQ(v->step(), r.step);
        EXPECT_DOUBLE_EQ(v->value(), r.value);
        // active() returns an int, hence the != 0. Four rows expect an inactive widget: the two
        // range outputs, whose minimum, maximum and value are all one number, and the point and
        // line flow-offset sliders.
        EXPECT_EQ(v->active() != 0, r.active);
        EXPECT_EQ(v->box(), FL_PLASTIC_DOWN_BOX);
        if (r.cls == slider) {
            EXPECT_EQ(v->type(), FL_HOR_NICE_SLIDER);
            EXPECT_EQ(v->selection_color(), 216u);
            EXPECT_EQ(v->image(), r.icon);
            // A slider with neither icon nor label has nothing to align, so its align is not
            // checked; the point-count slider's FL_ALIGN_BOTTOM is thus never compared.
            if (r.icon || r.label) {
                EXPECT_EQ(v->align(), r.align);
            }
        } else {
            EXPECT_EQ(v->color(), Fl_Color(r.colour));
            EXPECT_EQ(v->labelsize(), 13);
            // textsize is declared on each concrete class, not on Fl_Valuator, so the widget is
            // cast to the class the row names.
            const int textSize = r.cls == input ? static_cast<Fl_Value_Input*>(v)->textsize()
                                                : static_cast<Fl_Value_Output*>(v)->textsize();
            EXPECT_EQ(textSize, 13);
            EXPECT_EQ(v->align(), r.align);
        }
    }
}

TEST_F(PaletteTest, LightingIndicatorShowsTheBulbThroughTheFrame) {
    Fl_Group* bulb = palette.lightingIndicator;
    EXPECT_EQ(typeid(*bulb), typeid(Fl_Group));
    // Same place and size as lightingButton, which is made after it in the same group, so the
    // button's frame-only boxes draw over the bulb image without covering it.
    expectGeometry(bulb, 96, 198, 36, 36);
    EXPECT_EQ(bulb->box(), FL_NO_BOX);
    EXPECT_EQ(bulb->label(), nullptr);
    EXPECT_EQ(bulb->image(), &bulbOnIcon);
    // The toolkit draws deimage instead of image while a widget is inactive, so the off bulb shows
    // whenever the indicator is deactivated.
    EXPECT_EQ(bulb->deimage(), &bulbOffIcon);
    EXPECT_EQ(bulb->align(), FL_ALIGN_INSIDE);
    // A bare image holder: no box, no label, no children.
    EXPECT_EQ(bulb->children(), 0);
    EXPECT_TRUE(bulb->active());
}

TEST_F(PaletteTest, MainWindowLayout) {
    Fl_Window* win = palette.mainWindow;
    // A plain window but for taking dropped scene files.
    EXPECT_EQ(typeid(*win), typeid(MainWindow));
    EXPECT_EQ(win->w(), 1129);
    EXPECT_EQ(win->h(), 696);
    EXPECT_EQ(text(win->label()), "Quillow 1.0 - Morvent 2004");
    EXPECT_EQ(win->user_data(), &palette);
    // The window is its own resizable, so everything inside scales with it.
    EXPECT_EQ(win->resizable(), win);
    ASSERT_EQ(win->children(), 1);

    // A single outer group, 1128 wide, one pixel narrower than the window.
    Fl_Group* outer = win->child(0)->as_group();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(typeid(*outer), typeid(Fl_Group));
    expectGeometry(outer, 0, 0, 1128, 696);
    ASSERT_EQ(outer->children(), 2);

    Fl_Widget* bar = outer->child(0);
    EXPECT_EQ(typeid(*bar), typeid(Fl_Menu_Bar));
    expectGeometry(bar, 0, 0, 1128, 30);
    EXPECT_EQ(bar->box(), FL_PLASTIC_UP_BOX);
    EXPECT_EQ(bar->color(), 41u);
    EXPECT_EQ(bar->labelsize(), 13);

    Fl_Group* view = outer->child(1)->as_group();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(typeid(*view), typeid(Fl_Group));
    expectGeometry(view, 0, 30, 1128, 666);
    // With the view as the outer group's resizable, only the view grows, and the menu bar keeps
    // its height.
    EXPECT_EQ(outer->resizable(), view);
    ASSERT_EQ(view->children(), 1);
    EXPECT_EQ(view->child(0), palette.glView);
    expectGeometry(palette.glView, 0, 30, 1128, 666);

    // Resizing keeps the menu bar 30 pixels high; the view takes the rest.
    // The group scales with the window (1128 * 1429 / 1129, which the
    // toolkit rounds down or to nearest by version).
    win->resize(0, 0, 1429, 896);
    EXPECT_NEAR(outer->w(), 1428, 1);
    // The bar is checked against whatever width the group got, not a fixed number.
    expectGeometry(bar, 0, 0, outer->w(), 30);
    expectGeometry(palette.glView, 0, 30, outer->w(), 866);
}

TEST_F(PaletteTest, AboutWindowLayout) {
    // makeAboutWindow returns the window and also stores it in aboutWindow, which the fixture's
    // destructor deletes.
    Fl_Window* about = palette.makeAboutWindow();
    ASSERT_EQ(about, palette.aboutWindow);
    EXPECT_EQ(typeid(*about), typeid(Fl_Window));
    EXPECT_EQ(about->w(), 427);
    EXPECT_EQ(about->h(), 155);
    EXPECT_EQ(text(about->label()), "Acerca de Quillow");
    EXPECT_EQ(about->box(), FL_PLASTIC_UP_BOX);
    EXPECT_EQ(about->color(), 41u);
    EXPECT_EQ(about->user_data(), &palette);
    // Neither modal nor non-modal: a plain top-level window that neither blocks input nor stays
    // above the main window.
    EXPECT_FALSE(about->modal());
    EXPECT_FALSE(about->non_modal());
    EXPECT_EQ(about->resizable(), nullptr);
    EXPECT_EQ(about->callback(), windowDefault);
    // Building the window does not show it.
    EXPECT_FALSE(about->shown());

    struct Row {
        int x, y, w, h;
        const char* label;
        Fl_Font font;
        Fl_Fontsize size;
        Fl_Color colour;
    };
    // Each text line is a childless group whose label is the text; rows follow child order 1 to 3,
    // which runs from the bottom line up to the bold title at y 30.
    const Row rows[] = {
        {234, 72, 174, 18, "Quillow", FL_HELVETICA, 16, FL_FOREGROUND_COLOR},
        {234, 54, 174, 18, "2026", FL_HELVETICA, 16, FL_FOREGROUND_COLOR},
        {234, 30, 174, 18, "Quillow 1.0", FL_HELVETICA_BOLD, 16, FL_FOREGROUND_COLOR},
    };
    // The logo comes first, then the three text lines.
    ASSERT_EQ(about->children(), 4);
    Fl_Widget* logo = about->child(0);
    EXPECT_EQ(typeid(*logo), typeid(Fl_Group));
    expectGeometry(logo, 18, 24, 204, 72);
    EXPECT_EQ(logo->label(), nullptr);
    EXPECT_EQ(logo->image(), &aboutLogo);
    EXPECT_EQ(logo->align(), FL_ALIGN_INSIDE);
    EXPECT_EQ(logo->box(), FL_RSHADOW_BOX);
    EXPECT_EQ(logo->color(), 55u);
    EXPECT_EQ(logo->selection_color(), 55u);
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.label);
        Fl_Group* line = about->child(i + 1)->as_group();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(typeid(*line), typeid(Fl_Group));
        EXPECT_EQ(line->children(), 0);
        expectGeometry(line, r.x, r.y, r.w, r.h);
        EXPECT_EQ(text(line->label()), r.label);
        EXPECT_EQ(line->labelfont(), r.font);
        EXPECT_EQ(line->labelsize(), r.size);
        EXPECT_EQ(line->labelcolor(), r.colour);
        EXPECT_EQ(line->align(), FL_ALIGN_TOP | FL_ALIGN_INSIDE);
        EXPECT_EQ(line->box(), FL_NO_BOX);
    }
    // A second call returns the same window instead of building another.
    EXPECT_EQ(palette.makeAboutWindow(), about);  // built once
}
