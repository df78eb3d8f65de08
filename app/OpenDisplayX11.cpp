#include <FL/x.H>
#include <X11/Xlib.h>

#include "app/OpenDisplay.h"

std::string openDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const std::string name = XDisplayName(nullptr);
        if (name.empty())
            return "quillow: cannot open the X display: DISPLAY is not set (Quillow needs a "
                   "graphical session)";
        return "quillow: cannot open the X display \"" + name +
               "\" (no X server there, or it refused the connection)";
    }
    fl_open_display(display);
    return "";
}
