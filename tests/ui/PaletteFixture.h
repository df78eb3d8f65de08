// A built main window and palette with a SignalLog on every signal, the
// start-up emission already cleared, and a scripted colour dialog.
#pragma once

#include <FL/Fl_Button.H>
#include <FL/Fl_Valuator.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/SignalLog.h"
#include "ui/ControlPalette.h"

// The user's answer to the next colour dialogs, and what the dialog was shown.
struct ScriptedChooser {
    static inline bool accept = true;
    static inline unsigned char answer[3] = {51, 102, 204};
    static inline int calls = 0;
    static inline std::string title;
    static inline unsigned char shown[3] = {};

    static int choose(const char* t, unsigned char& r, unsigned char& g, unsigned char& b) {
        ++calls;
        title = t;
        shown[0] = r, shown[1] = g, shown[2] = b;
        if (!accept) return 0;
        r = answer[0], g = answer[1], b = answer[2];
        return 1;
    }
};

class PaletteTest : public ::testing::Test {
  protected:
    PaletteTest() {
        // Every test starts from the same answer, whichever ran before it
        // in this process.
        ScriptedChooser::accept = true;
        ScriptedChooser::answer[0] = 51, ScriptedChooser::answer[1] = 102;
        ScriptedChooser::answer[2] = 204;
        ScriptedChooser::calls = 0;
        ControlPalette::chooseColour = ScriptedChooser::choose;
        palette.makeMainWindow();
        log.clear();
    }
    ~PaletteTest() override {
        delete palette.aboutWindow;
        delete palette.paletteWindow;
        delete palette.mainWindow;
        ControlPalette::chooseColour = savedChooser;
    }

    ControlPalette palette;
    SignalLog log{palette};

  private:
    ControlPalette::ColourChooser savedChooser = ControlPalette::chooseColour;
};

// What the toolkit does when the user leaves a control in this state,
// followed by the control's callback.
inline void press(Fl_Widget* w) {
    w->do_callback();
}
inline void select(Fl_Button* b) {  // a click on a radio button
    b->setonly();
    b->do_callback();
}
inline void set(Fl_Button* b, int v) {
    b->value(v);
    b->do_callback();
}
inline void set(Fl_Valuator* v, double value) {
    v->value(value);
    v->do_callback();
}

// The first widget below `group` (depth first) whose label is `label`.
Fl_Widget* findByLabel(Fl_Group* group, const std::string& label);
