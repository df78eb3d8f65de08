// The main window's place and size, kept in the user's settings so that the
// next run opens the window where this one left it, as desktop programs do.
#pragma once

#include <FL/Fl_Window.H>

#include "sigslot/sigslot.h"

class WindowPlace : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    explicit WindowPlace(Fl_Window& window) : window_(window) {}

    // Before the window is shown: the size it was left at, and its place
    // when that is still on a screen (a screen may have gone since).
    void restore();
    // Slot on the palette's queryLeave, after the file menu's: when the
    // program is left, the window's place and size now (not a full-screen
    // one: the place it will come back to).
    void queryLeave(bool& leave);

  private:
    Fl_Window& window_;
};
