// Every text the program shows, read back from the toolkit's widget trees:
// labels, window titles, tooltips and menu items of the program's windows
// and of the toolkit's own dialogs as the program opens them, and where each
// label is drawn.
#pragma once

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include <cstdint>
#include <string>
#include <vector>

// Connects to the X display, as showing the first window would.
void openDisplay();

struct ShownText {
    std::string where;  // the widget, for failure messages
    std::string text;
};

// Every non-empty label, tooltip and menu item label in `window`, its title
// included, depth first.
void collectTexts(const Fl_Window& window, std::vector<ShownText>& out);

// The texts of the window that `open` shows as a modal dialog: a timer
// reads them while it is up and then closes it. `open` must return once the
// dialog is closed, as the toolkit's dialogs do.
std::vector<ShownText> dialogTexts(void (*open)());

// A label that does not have its room: drawn inside its widget, the text is
// larger than the area the toolkit draws it in; drawn outside, the text
// leaves its group or covers a neighbour or the group's title.
struct Misfit {
    std::string text;
    std::string why;
};

// The labels of `window`'s widgets (not its title) that do not fit, measured
// with the toolkit's fl_measure in each label's font.
std::vector<Misfit> misfits(const Fl_Window& window);

// The same for the modal dialog that `open` shows (see dialogTexts).
std::vector<Misfit> dialogMisfits(void (*open)());

// What the shown `window` shows, row by row as RGB bytes, read back from the
// X server once the toolkit has drawn what is damaged.
std::vector<std::uint8_t> windowPixels(Fl_Window& window);
