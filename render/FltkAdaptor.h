// The program's OpenGL view: adapts the toolkit's draw and mouse callbacks
// to signals. Uses the toolkit's default GL mode (RGB, double, depth).
#pragma once

#include <FL/Fl_Gl_Window.H>

#include "sigslot/sigslot.h"

class FltkAdaptor : public Fl_Gl_Window, public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    FltkAdaptor(int x, int y, int w, int h, const char* label = nullptr);
    ~FltkAdaptor() override;

    // Nothing calls these two: the view always draws continuously.
    void setContinuous(bool on) { continuous = on; }
    void requestRedraw() { redrawPending = true; }

    // Read (and redrawPending cleared) by the frame loop.
    bool continuous = true;
    bool redrawPending = true;

    sigslot::signal0<> drawFrame;                      // once per drawn frame, context current
    sigslot::signal4<int, bool, int, int> mouseEvent;  // button (0 = motion), pressed, x, y

  protected:
    void draw() override;
    int handle(int event) override;
};
