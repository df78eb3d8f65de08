// The program's OpenGL view: adapts the toolkit's draw and mouse callbacks
// to signals. It draws at the screen's real pixels (pixel_w() by pixel_h());
// mouse positions stay in toolkit units, as the window's size. Its GL mode
// is RGB, double-buffered, with a depth and a stencil buffer (kMode).
#pragma once

#include <FL/Fl_Gl_Window.H>

#include "sigslot/sigslot.h"

class FltkAdaptor : public Fl_Gl_Window, public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    FltkAdaptor(int x, int y, int w, int h, const char* label = nullptr);
    ~FltkAdaptor() override;

    // Asking for a stencil buffer (never used) is what gets a 24-bit depth
    // buffer: GLX prefers the deepest depth buffer it has, 32 bits under
    // Mesa, where the polygon offset's 5 units shrink to nothing and the
    // polygons of a plane cut into the lines and points lying on them. Depth
    // 24 with stencil 8 is what the off-screen picture asks for too
    // (OffscreenGL), so that both break depth ties alike.
    static constexpr int kMode = FL_RGB | FL_DOUBLE | FL_DEPTH | FL_STENCIL;

    // Nothing calls these two: the view always draws continuously.
    void setContinuous(bool on) { continuous = on; }
    void requestRedraw() { redrawPending = true; }

    // Read (and redrawPending cleared) by the frame loop.
    bool continuous = true;
    bool redrawPending = true;

    // Before each frame: the view's pixels per toolkit unit (2 at 200 %).
    sigslot::signal1<float> pixelScale;
    sigslot::signal0<> drawFrame;                      // once per drawn frame, context current
    sigslot::signal4<int, bool, int, int> mouseEvent;  // button (0 = motion), pressed, x, y

  protected:
    void draw() override;
    int handle(int event) override;
};
