/*
 * Lets the user set a divergence angle by typing it, picking a named preset or dragging a fine
 * slider, and shows the angle's continued fraction and convergents above a chart. Each accepted
 * angle goes through choose, which clears any message, updates the field, texts and preset
 * selection, and then calls angleChosen. angle_ holds the angle in play; typed refuses text that
 * is not a valid angle, keeps angle_ and shows why. showAngle recentres the slider on the new
 * angle, while a slider drag leaves the slider's bounds alone.
 */
#include "ui/AnalysisWindow.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hor_Slider.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "i18n/Translation.h"
#include "phyllotaxis/DivergenceAngle.h"
#include "scene/SceneFile.h"
#include "ui/ChartView.h"
#include "ui/PaletteColours.h"
#include "ui/ValueField.h"
#include "ui/ValueText.h"

namespace {

using namespace paletteColours;

// The angle's field: a value field whose number is taken only when the edit
// is committed (Enter, or the focus leaving), so that a refused angle never
// reaches the pattern, not even half typed ("2" on the way to "200").
class AngleField : public ValueField {
  public:
    AngleField(int x, int y, int w, int h, const char* label, AnalysisWindow& window)
        : ValueField(x, y, w, h, label), window_(window) {
        when(0);                // no callback per key: the window takes the commit
        bounds(-1e300, 1e300);  // nothing held to a range: out of range is refused
        step(0.001);            // shown to a thousandth of a degree
    }

    // Only Enter and the loss of focus are handled here; every other event goes straight to
    // ValueField.
    int handle(int event) override {
        const bool enter =
            event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
        if (!enter && event != FL_UNFOCUS) return ValueField::handle(event);
        // The keys go to the text itself; what reaches here is the commit.
        // Leaving the field commits only an edit: the text the angle in
        // play shows (to a thousandth) is no new angle.
        const std::string text = input.value();
        // Formatted the way the field shows the angle, e.g. 137.50776 shows as "137.508", so
        // leaving an untouched field does not replace the angle with its rounded text.
        char shown[64];
        std::snprintf(shown, sizeof shown, "%.3f", window_.angle());
        const int used = ValueField::handle(event);
        // Enter commits even unchanged text, which lets typed clear a message left by a refused
        // angle.
        if (enter || text != shown) window_.typed(text);
        return used;
    }

  private:
    AnalysisWindow& window_;
};

std::string degreesText(double degrees) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f°", degrees);
    return buf;
}

}  // namespace

AnalysisWindow::AnalysisWindow()
    : Fl_Double_Window(720, 560, tr("Análisis")), angle_(DivergenceAngle::kGoldenDegrees) {
    color(panelGrey);
    user_data(this);

    angleField = new AngleField(200, 10, 110, 24, tr("Ángulo de divergencia (°)"), *this);
    angleField->tooltip(tr("Escribir un ángulo mayor que 0 y no mayor que 180, y pulsar Intro"));

    presets = new Fl_Choice(440, 10, 270, 24, tr("Preselección"));
    presets->callback(onPreset, this);
    const struct {
        const char* name;
        double degrees;
    } named[] = {{N_("Áureo"), DivergenceAngle::kGoldenDegrees},
                 {N_("Lucas"), DivergenceAngle::kLucasDegrees},
                 {N_("Noble"), DivergenceAngle::noble(4)},
                 {N_("Noble"), DivergenceAngle::noble(5)},
                 {N_("Noble"), DivergenceAngle::noble(6)}};
    // Each label is the name, the angle and the first five terms of its sequence; presetAngles_
    // keeps the angles in menu order, so a menu index is also an index into it.
    for (const auto& [name, degrees] : named) {
        // '/' would open a submenu and '&' mark a shortcut: neither is used.
        const std::string label = std::string(tr(name)) + " " + degreesText(degrees) + "  (" +
                                  DivergenceAngle(degrees).sequenceText(5) + ")";
        presets->add(label.c_str());
        presetAngles_.push_back(degrees);
    }

    fineSlider = new Fl_Hor_Slider(10, 42, 700, 18);
    fineSlider->tooltip(tr("Arrastrar para afinar el ángulo (1° a cada lado)"));
    fineSlider->step(0.001);
    fineSlider->callback(onSlider, this);

    fractionBox = new Fl_Box(10, 66, 700, 18);
    fractionBox->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    convergentsBox = new Fl_Box(10, 86, 700, 18);
    convergentsBox->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    messageBox = new Fl_Box(10, 106, 700, 18);
    messageBox->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    messageBox->labelcolor(FL_DARK_RED);

    chartView = new ChartView(10, 128, 700, 390);

    exportButton = new Fl_Button(540, 526, 170, 26, tr("Exportar gráfico..."));
    exportButton->callback(onExport, this);

    end();
    resizable(chartView);
    size_range(480, 360);
    showAngle(angle_);
}

void AnalysisWindow::showAngle(double degrees) {
    // An invalid angle changes nothing at all, not even the field.
    if (!DivergenceAngle::valid(degrees)) return;
    angle_ = degrees;
    angleField->value(degrees);
    centreSlider(degrees);
    showTexts(degrees);
    // Exact comparison: a preset is shown as selected only when the angle equals its stored value,
    // and -1 clears the selection for any other angle.
    const auto preset = std::find(presetAngles_.begin(), presetAngles_.end(), degrees);
    presets->value(preset == presetAngles_.end() ? -1 : int(preset - presetAngles_.begin()));
}

void AnalysisWindow::centreSlider(double degrees) {
    // One degree on each side, kept within (0, 180]: 179.5 gives 178.5 to 180, and 0.3 gives 0.001
    // to 1.3.
    fineSlider->bounds(std::max(0.001, degrees - 1.0), std::min(180.0, degrees + 1.0));
    fineSlider->value(degrees);
}

void AnalysisWindow::showTexts(double degrees) {
    const DivergenceAngle angle(degrees);
    // The texts live in members because an Fl_Box label keeps the pointer it is given rather than
    // a copy.
    fractionText_ =
        std::string(tr("Fracción continua de la vuelta: ")) + angle.continuedFractionText(12);
    convergentsText_ = tr("Convergentes: ");
    const auto& cs = angle.convergents();
    // At most ten convergents are listed; an ellipsis marks any further ones.
    for (std::size_t i = 0; i < cs.size() && i < 10; ++i) {
        if (i) convergentsText_ += ",  ";
        convergentsText_ += std::to_string(cs[i].p) + "/" + std::to_string(cs[i].q);
    }
    if (cs.size() > 10) convergentsText_ += ",  …";
    fractionBox->label(fractionText_.c_str());
    convergentsBox->label(convergentsText_.c_str());
    redraw();
}

void AnalysisWindow::choose(double degrees, bool recentre) {
    message_.clear();
    messageBox->label(nullptr);
    // The slider passes false so that its bounds do not move under the drag.
    if (recentre)
        showAngle(degrees);
    else {
        angle_ = degrees;
        angleField->value(degrees);
        showTexts(degrees);
        presets->value(-1);
    }
    if (angleChosen) angleChosen(degrees);
}

void AnalysisWindow::typed(const std::string& text) {
    const std::optional<double> v = ValueText::read(text.c_str());
    if (v && DivergenceAngle::valid(*v)) {
        // Retyping the angle in play does nothing unless a message is shown, in which case
        // choosing it again clears that message.
        if (*v != angle_ || !message_.empty()) choose(*v, true);
        return;
    }
    // A number outside (0, 180] and text that is no number at all get different messages; both
    // name the angle that stays in play.
    message_ = SceneFile::fill(v ? tr("«%s» no es un ángulo entre 0 (sin incluir) y 180: el "
                                      "ángulo sigue siendo %s.")
                                 : tr("«%s» no es un número: el ángulo sigue siendo %s."),
                               {text, degreesText(angle_)});
    messageBox->label(message_.c_str());
    // The field goes back to showing the angle in play.
    angleField->value(angle_);
    redraw();
}

void AnalysisWindow::onSlider(Fl_Widget* w, void* window) {
    static_cast<AnalysisWindow*>(window)->choose(static_cast<Fl_Slider*>(w)->value(), false);
}

void AnalysisWindow::onPreset(Fl_Widget* w, void* window) {
    auto& self = *static_cast<AnalysisWindow*>(window);
    const int i = static_cast<Fl_Choice*>(w)->value();
    // The range check skips index -1, which means nothing is selected.
    if (i >= 0 && i < int(self.presetAngles_.size())) self.choose(self.presetAngles_[i], true);
}

void AnalysisWindow::onExport(Fl_Widget*, void* window) {
    auto& self = *static_cast<AnalysisWindow*>(window);
    if (self.exportChosen) self.exportChosen();
}
