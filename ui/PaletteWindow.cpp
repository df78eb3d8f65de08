#include "ui/PaletteWindow.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Group.H>
// The window's damage region is kept by the toolkit's platform record.
#define FL_INTERNALS
#include <FL/x.H>

#include <algorithm>

namespace {

// Whether a rectangle (window coordinates) meets the toolkit's region: an X11
// region on X, a GDI region on Windows.
bool meetsRegion(Fl_Region region, int x, int y, int w, int h) {
#if defined(_WIN32)
    const RECT rect{x, y, x + w, y + h};
    return RectInRegion(region, &rect) != 0;
#else
    return XRectInRegion(region, x, y, unsigned(w), unsigned(h)) != RectangleOut;
#endif
}

bool labelInside(const Fl_Widget& w) {
    return (w.align() & FL_ALIGN_INSIDE) || !(w.align() & FL_ALIGN_POSITION_MASK);
}

// Drawing a region redraws only the widgets whose rectangles meet it, and
// with them their labels. A label inside its widget but wider or taller than
// it ("Color de fondo / Iluminacion" reaches into the next column) would be
// lost where it overhangs into the region; so a widget whose overhanging label
// may meet the region joins it. The overhang is taken as the label's excess
// size on every side, which covers every inside alignment.
void addOverhangingLabels(Fl_Window& window, const Fl_Group& group, Fl_Region region) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget& w = *group.child(i);
        if (!w.visible()) continue;
        if (w.label() && labelInside(w)) {
            int lw = 0, lh = 0;
            w.measure_label(lw, lh);
            const int dx = std::max(0, lw - w.w()), dy = std::max(0, lh - w.h());
            if ((dx || dy) &&
                meetsRegion(region, w.x() - dx, w.y() - dy, w.w() + 2 * dx, w.h() + 2 * dy))
                window.damage(FL_DAMAGE_ALL, w.x(), w.y(), w.w(), w.h());
        }
        if (const Fl_Group* g = w.as_group()) addOverhangingLabels(window, *g, region);
    }
}

}  // namespace

PaletteWindow::PaletteWindow(int w, int h, const char* title) : Fl_Window(w, h, title) {}

// Before the children: a value field would take the file list as text.
int PaletteWindow::handle(int event) {
    if (DropTarget::isDragAndDrop(event)) return drops.handle(*this, event);
    return Fl_Window::handle(event);
}

// The window's damage region is the union of the damaged widgets' rectangles
// and exposed areas (none: the whole window). Marking the window itself as
// fully damaged keeps that region as the clip and redraws everything in it.
void PaletteWindow::flush() {
    const Fl_X* x = Fl_X::i(this);
    if (x && x->region) addOverhangingLabels(*this, *this, x->region);
    if (damage() & FL_DAMAGE_CHILD) clear_damage(damage() | FL_DAMAGE_ALL);
    Fl_Window::flush();
}
