#include "ui/VideoDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>

#include "i18n/Translation.h"
#include "ui/PaletteColours.h"
#include "ui/ValueField.h"

namespace {

// A number field of a dialog: Enter commits the number and then accepts the
// dialog, Escape abandons the edit and then cancels it, as in any dialog
// (the palette's fields keep both keys to themselves).
class DialogField : public ValueField {
  public:
    DialogField(int y, const char* label, double min, double max, double stepSize, double value)
        : ValueField(200, y, 110, 24, label) {
        box(FL_PLASTIC_DOWN_BOX);
        color(paletteColours::panelGrey);
        labelsize(13);
        textsize(13);
        bounds(min, max);
        step(stepSize);
        ValueField::value(value);
    }

    int handle(int event) override {
        const int used = ValueField::handle(event);
        if (event == FL_KEYBOARD &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter ||
             Fl::event_key() == FL_Escape))
            return 0;  // on to the window's buttons and its Escape
        return used;
    }
};

}  // namespace

VideoDialog::Ask VideoDialog::ask = [](const Request& offered) -> std::optional<Request> {
    Fl_Double_Window window(330, 215, tr("Ajustes del vídeo"));
    window.set_modal();
    window.color(paletteColours::panelGrey);
    auto* seconds =
        new DialogField(15, tr("Duración (segundos):"), 0.1, kMaxSeconds, 0.1, offered.seconds);
    auto* fps = new DialogField(45, tr("Fotogramas por segundo:"), 1, kMaxFps, 1, offered.fps);
    auto* width = new DialogField(75, tr("Ancho (píxeles):"), 1, kMaxSide, 1, offered.width);
    auto* height = new DialogField(105, tr("Alto (píxeles):"), 1, kMaxSide, 1, offered.height);
    auto* orbit = new DialogField(135, tr("Órbita (grados por segundo):"), -kMaxOrbitSpeed,
                                  kMaxOrbitSpeed, 1, offered.orbitSpeed);
    auto* cancel = new Fl_Button(110, 175, 95, 26, tr("Cancelar"));
    auto* accept = new Fl_Return_Button(215, 175, 95, 26, tr("Aceptar"));
    for (Fl_Button* b : {cancel, static_cast<Fl_Button*>(accept)}) b->labelsize(13);
    window.end();

    // The buttons and the close box (Escape too) end the dialog's own loop.
    enum class State { Asking, Accepted, Cancelled } state = State::Asking;
    const auto set = [](Fl_Widget*, void* data) { *static_cast<State*>(data) = State::Cancelled; };
    cancel->callback(set, &state);
    window.callback(set, &state);
    accept->callback([](Fl_Widget*, void* data) { *static_cast<State*>(data) = State::Accepted; },
                     &state);

    window.show();
    while (state == State::Asking && window.shown()) Fl::wait();
    window.hide();
    if (state != State::Accepted) return std::nullopt;
    return Request{seconds->value(), int(fps->value()), int(width->value()), int(height->value()),
                   orbit->value()};
};
