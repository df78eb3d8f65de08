#include "ui/PaletteWindow.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Group.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace {

bool labelInside(const Fl_Widget& w) {
    return (w.align() & FL_ALIGN_INSIDE) || !(w.align() & FL_ALIGN_POSITION_MASK);
}

// Drawing a damaged area redraws only the widgets whose rectangles meet the
// clip, and with them their labels. A label inside its widget but wider or
// taller than it ("Color de fondo / Iluminacion" reaches into the next
// column) would be lost where it overhangs into the area. The overhang is
// taken as the label's excess size on every side, which covers every inside
// alignment. True when such a label may meet the current clip.
bool overhangMeetsClip(const Fl_Group& group) {
    for (int i = 0; i < group.children(); ++i) {
        const Fl_Widget& w = *group.child(i);
        if (!w.visible()) continue;
        if (w.label() && labelInside(w)) {
            int lw = 0, lh = 0;
            w.measure_label(lw, lh);
            const int dx = std::max(0, lw - w.w()), dy = std::max(0, lh - w.h());
            if ((dx || dy) &&
                fl_not_clipped(w.x() - dx, w.y() - dy, w.w() + 2 * dx, w.h() + 2 * dy))
                return true;
        }
        if (const Fl_Group* g = w.as_group(); g && overhangMeetsClip(*g)) return true;
    }
    return false;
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
    if (damage() & FL_DAMAGE_CHILD) clear_damage(damage() | FL_DAMAGE_ALL);
    Fl_Window::flush();
}

// Where an overhanging label meets the damaged area, the whole window is drawn
// (a few dozen widgets): its widget lies outside the clip and would be skipped.
void PaletteWindow::draw() {
    if (!overhangMeetsClip(*this)) {
        Fl_Window::draw();
        return;
    }
    fl_push_no_clip();
    Fl_Window::draw();
    fl_pop_clip();
}
