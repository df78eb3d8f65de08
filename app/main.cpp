// Quillow: a real-time phyllotaxis viewer. `quillow [FILE.quillow]` opens the
// scene at start; closing the main window ends it with status 0.
#include <FL/Fl_Window.H>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/DisplayLoss.h"
#include "app/HeapTrim.h"
#include "app/Quillow.h"
#include "app/XDisplay.h"
#include "i18n/Translation.h"
#include "ui/AppIcon.h"

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (const auto exit = commandLine.parse(argc, argv)) {
        std::fputs(exit->text.c_str(), exit->status == 0 ? stdout : stderr);
        return exit->status;
    }
    if (const std::string error = openXDisplay(); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    raiseHeapTrimThreshold();    // before the toolkit and the driver allocate
    const Translation language;  // before any window: texts in the user's language
    Quillow::chooseVisual();
    exitWhenDisplayLost();  // after the toolkit opened the display
    // Every window carries the application icon; it outlives them all.
    static const AppIcon icon;
    icon.makeDefault();
    // Every window's WM_CLASS ("quillow", "Quillow"; the toolkit's own is
    // "FLTK"), which the desktop entry's StartupWMClass names, so that docks
    // and task bars match the windows to it.
    Fl_Window::default_xclass("quillow");
    Quillow program;
    return program.run(commandLine.scenePath());
}
