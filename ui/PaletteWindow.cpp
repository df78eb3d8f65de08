#include "ui/PaletteWindow.h"

#include <FL/Enumerations.H>

PaletteWindow::PaletteWindow(int w, int h, const char* title) : Fl_Window(w, h, title) {}

// The window's damage region is the union of the damaged widgets' rectangles
// (or the whole window); marking the window itself as fully damaged keeps that
// region as the clip and redraws everything that lies in it.
void PaletteWindow::flush() {
    if (damage() & FL_DAMAGE_CHILD) clear_damage(damage() | FL_DAMAGE_ALL);
    Fl_Window::flush();
}
