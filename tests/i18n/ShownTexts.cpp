#include "tests/i18n/ShownTexts.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <functional>
#include <typeinfo>

namespace {

std::string describe(const Fl_Widget& w) {
    std::string d = typeid(w).name();
    d += " at " + std::to_string(w.x()) + "," + std::to_string(w.y());
    if (const Fl_Group* p = w.parent(); p && p->label())
        d += std::string(" in \"") + p->label() + "\"";
    return d;
}

void collect(const Fl_Widget& w, std::vector<ShownText>& out) {
    if (w.label() && *w.label()) out.push_back({"label of " + describe(w), w.label()});
    if (w.tooltip() && *w.tooltip()) out.push_back({"tooltip of " + describe(w), w.tooltip()});
    if (const auto* menu = dynamic_cast<const Fl_Menu_*>(&w)) {
        for (int i = 0; i < menu->size(); ++i)
            if (const char* item = menu->menu()[i].label(); item && *item)
                out.push_back({"menu item " + std::to_string(i) + " of " + describe(w), item});
    }
    if (const Fl_Group* g = const_cast<Fl_Widget&>(w).as_group())
        for (int i = 0; i < g->children(); ++i) collect(*g->child(i), out);
}

struct DialogVisit {
    std::function<void(const Fl_Window&)> read;
    bool seen = false;
};

// Reads the modal dialog once it is up, then closes it as its close control
// would; until then looks again.
void readDialog(void* data) {
    auto& visit = *static_cast<DialogVisit*>(data);
    Fl_Window* dialog = Fl::modal();
    if (!dialog || !dialog->shown()) {
        Fl::repeat_timeout(0.02, readDialog, data);
        return;
    }
    visit.read(*dialog);
    visit.seen = true;
    dialog->hide();
}

// Runs `open`, which shows a modal dialog and returns once it is closed, and
// lets `read` see the dialog while it is up; false if no dialog came up.
// The toolkit centres a dialog on the pointer: it goes to the lower middle
// of the screen first, away from the windows of tests running beside this
// one (those open at the top left or in the lower right corner) and from the
// palette this test shows in the lower left corner.
bool visitDialog(void (*open)(), const std::function<void(const Fl_Window&)>& read) {
    XWarpPointer(fl_display, None, RootWindow(fl_display, fl_screen), 0, 0, 0, 0, Fl::w() / 2 - 100,
                 Fl::h() - 200);
    XSync(fl_display, False);
    DialogVisit visit{read};
    Fl::add_timeout(0.02, readDialog, &visit);
    open();
    Fl::remove_timeout(readDialog, &visit);
    return visit.seen;
}

struct Rect {
    int x, y, w, h;

    bool contains(const Rect& r) const {
        return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
    }
    bool meets(const Rect& r) const {
        return r.x < x + w && x < r.x + r.w && r.y < y + h && y < r.y + r.h;
    }
};

Rect rectOf(const Fl_Widget& w) {
    return {w.x(), w.y(), w.w(), w.h()};
}

// A text of size lw x lh aligned within `area` as the toolkit's fl_draw
// places it.
Rect placed(const Rect& area, Fl_Align a, int lw, int lh) {
    const int x = (a & FL_ALIGN_LEFT)    ? area.x
                  : (a & FL_ALIGN_RIGHT) ? area.x + area.w - lw
                                         : area.x + (area.w - lw) / 2;
    const int y = (a & FL_ALIGN_TOP)      ? area.y
                  : (a & FL_ALIGN_BOTTOM) ? area.y + area.h - lh
                                          : area.y + (area.h - lh) / 2;
    return {x, y, lw, lh};
}

// The size of w's label text: its width as fl_measure gives it in the
// label's font; its height the font size for each line, as the letters need
// (fl_measure's line height adds the font's leading).
void measure(const Fl_Widget& w, int& width, int& height) {
    w.measure_label(width, height);
    fl_font(w.labelfont(), w.labelsize());
    height = std::max(1, height / fl_height()) * w.labelsize();
}

bool labelInside(const Fl_Widget& w) {
    return (w.align() & FL_ALIGN_INSIDE) || !(w.align() & FL_ALIGN_POSITION_MASK);
}

// The area a label inside its widget is drawn in: the box's inside, 3 pixels
// in from a side the label is aligned to (Fl_Widget::draw_label); a light
// button's text starts right of its light (Fl_Light_Button::draw).
Rect insideArea(const Fl_Widget& w) {
    const int bx = Fl::box_dx(w.box());
    if (const auto* light = dynamic_cast<const Fl_Light_Button*>(&w)) {
        const int mark = light->down_box() ? w.labelsize() : w.labelsize() / 2 + 1;
        const int lx = bx + 2 + mark + 2;
        return {w.x() + lx, w.y(), w.w() - lx - bx, w.h()};
    }
    Rect r{w.x() + bx, w.y() + Fl::box_dy(w.box()), w.w() - Fl::box_dw(w.box()),
           w.h() - Fl::box_dh(w.box())};
    if (r.w > 11 && (w.align() & (FL_ALIGN_LEFT | FL_ALIGN_RIGHT))) {
        r.x += 3;
        r.w -= 6;
    }
    return r;
}

// The area beside its widget that a parent gives an outside label, and the
// alignment the text takes in it (Fl_Group::draw_outside_label).
Rect outsideArea(const Fl_Widget& w, Fl_Align& a) {
    const Fl_Group& p = *w.parent();
    const bool window = const_cast<Fl_Group&>(p).as_window() != nullptr;
    const int wx = window ? 0 : p.x(), wy = window ? 0 : p.y();
    Rect r = rectOf(w);
    a = w.align();
    const Fl_Align position = a & FL_ALIGN_POSITION_MASK;
    const Fl_Align others = a & ~FL_ALIGN_POSITION_MASK;
    if (position == FL_ALIGN_LEFT_TOP || position == FL_ALIGN_LEFT_BOTTOM) {
        a = others | (position == FL_ALIGN_LEFT_TOP ? FL_ALIGN_TOP_RIGHT : FL_ALIGN_BOTTOM_RIGHT);
        r.x = wx;
        r.w = w.x() - r.x - 3;
    } else if (position == FL_ALIGN_RIGHT_TOP || position == FL_ALIGN_RIGHT_BOTTOM) {
        a = others | (position == FL_ALIGN_RIGHT_TOP ? FL_ALIGN_TOP_LEFT : FL_ALIGN_BOTTOM_LEFT);
        r.x = w.x() + w.w() + 3;
        r.w = wx + p.w() - r.x;
    } else if (a & FL_ALIGN_TOP) {
        a ^= FL_ALIGN_BOTTOM | FL_ALIGN_TOP;
        r.y = wy;
        r.h = w.y() - r.y;
    } else if (a & FL_ALIGN_BOTTOM) {
        a ^= FL_ALIGN_BOTTOM | FL_ALIGN_TOP;
        r.y = w.y() + w.h();
        r.h = wy + p.h() - r.y;
    } else if (a & FL_ALIGN_LEFT) {
        a ^= FL_ALIGN_LEFT | FL_ALIGN_RIGHT;
        r.x = wx;
        r.w = w.x() - r.x - 3;
    } else if (a & FL_ALIGN_RIGHT) {
        a ^= FL_ALIGN_LEFT | FL_ALIGN_RIGHT;
        r.x = w.x() + w.w() + 3;
        r.w = wx + p.w() - r.x;
    }
    return r;
}

std::string show(const Rect& r) {
    return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" +
           std::to_string(r.y);
}

// Where the group's own title (inside it) is drawn, if it has one.
bool titleOf(const Fl_Group& g, Rect& title) {
    if (!g.label() || !*g.label() || !labelInside(g) || const_cast<Fl_Group&>(g).as_window())
        return false;
    int lw = 0, lh = 0;
    measure(g, lw, lh);
    title = placed(insideArea(g), g.align(), lw, lh);
    return true;
}

void checkLabels(const Fl_Group& group, std::vector<Misfit>& out) {
    for (int i = 0; i < group.children(); ++i) {
        const Fl_Widget& w = *group.child(i);
        if (!w.visible()) continue;
        if (w.label() && *w.label() && w.labeltype() == FL_NORMAL_LABEL) {
            int lw = 0, lh = 0;
            measure(w, lw, lh);
            const std::string where = "label of " + describe(w) + ": " + std::to_string(lw) + "x" +
                                      std::to_string(lh) + " text";
            if (labelInside(w)) {
                // Across, the box's inside; down, the whole widget (a line of
                // 13-pixel text in an 18-pixel button overlaps its box's edge).
                Rect area = insideArea(w);
                area.y = w.y();
                area.h = w.h();
                if (!area.contains(placed(area, w.align(), lw, lh)))
                    out.push_back({w.label(), where + " in a " + show(area) + " area"});
            } else {
                Fl_Align a = 0;
                const Rect area = outsideArea(w, a);
                const Rect text = placed(area, a, lw, lh);
                const bool window = const_cast<Fl_Group&>(group).as_window() != nullptr;
                const Rect room = window ? Rect{0, 0, group.w(), group.h()} : insideArea(group);
                Rect title{};
                if (!room.contains(text))
                    out.push_back(
                        {w.label(), where + " at " + show(text) + " leaves " + show(room)});
                else if (titleOf(group, title) && title.meets(text))
                    out.push_back({w.label(), where + " at " + show(text) + " covers the title"});
                else
                    for (int j = 0; j < group.children(); ++j) {
                        const Fl_Widget& other = *group.child(j);
                        if (&other != &w && other.visible() && rectOf(other).meets(text)) {
                            out.push_back({w.label(), where + " at " + show(text) + " covers " +
                                                          describe(other)});
                            break;
                        }
                    }
            }
        }
        if (const Fl_Group* g = const_cast<Fl_Widget&>(w).as_group()) checkLabels(*g, out);
    }
}

}  // namespace

void openDisplay() {
    fl_open_display();
}

void collectTexts(const Fl_Window& window, std::vector<ShownText>& out) {
    collect(window, out);
}

std::vector<ShownText> dialogTexts(void (*open)()) {
    std::vector<ShownText> texts;
    if (!visitDialog(open, [&](const Fl_Window& dialog) { collectTexts(dialog, texts); }))
        texts.push_back({"dialog", "<no modal dialog was shown>"});
    return texts;
}

std::vector<Misfit> dialogMisfits(void (*open)()) {
    std::vector<Misfit> found;
    if (!visitDialog(open, [&](const Fl_Window& dialog) { found = misfits(dialog); }))
        found.push_back({"<no dialog>", "no modal dialog was shown"});
    return found;
}

std::vector<Misfit> misfits(const Fl_Window& window) {
    std::vector<Misfit> out;
    checkLabels(window, out);
    return out;
}

std::vector<std::uint8_t> windowPixels(Fl_Window& window) {
    for (int i = 0; i < 5; ++i) Fl::wait(0.02);
    Fl::flush();
    window.make_current();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(window.w()) * window.h() * 3);
    fl_read_image(bytes.data(), 0, 0, window.w(), window.h());
    return bytes;
}
