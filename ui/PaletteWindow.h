// The control palette's window. A widget that redraws alone paints only its
// own rectangle, and not all of that: the rounded corners of its box are left
// as they were (still in the colour of the previous state), and where it
// overlaps a neighbour's label drawn outside that neighbour, it paints over
// the label. This window therefore draws every damaged area as it draws
// itself whole, clipped to that area: group boxes first, then each widget
// and its outside label in order, so that no stale pixel survives a change.
// A file dropped anywhere on it is the window's, as on the main window (no
// field of the palette takes dragged text).
#pragma once

#include <FL/Fl_Window.H>

#include "ui/DropTarget.h"

class PaletteWindow : public Fl_Window {
  public:
    PaletteWindow(int w, int h, const char* title);

    int handle(int event) override;

    DropTarget drops;  // its `dropped` hears of the files

  protected:
    void flush() override;
    void draw() override;
};
