// Quillow: a real-time phyllotaxis viewer. Takes no arguments, reads and
// writes nothing; closing the main window ends it with status 0.
#include <FL/Fl_Window.H>

#include "app/HeapTrim.h"
#include "app/Quillow.h"
#include "ui/AppIcon.h"

int main(int, char**) {
    raiseHeapTrimThreshold();  // before the toolkit and the driver allocate
    Quillow::chooseVisual();
    // Every window carries the application icon; it outlives them all.
    static const AppIcon icon;
    icon.makeDefault();
    // Every window's WM_CLASS ("quillow", "Quillow"; the toolkit's own is
    // "FLTK"), which the desktop entry's StartupWMClass names, so that docks
    // and task bars match the windows to it.
    Fl_Window::default_xclass("quillow");
    Quillow program;
    return program.run();
}
