// Quillow: a real-time phyllotaxis viewer. `quillow [FILE.quillow]` opens the
// scene at start; closing the main window ends it with status 0.
#include <FL/Fl_Window.H>

#include <cstdio>

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/DisplayLoss.h"
#include "app/HeapTrim.h"
#include "app/OpenDisplay.h"
#include "app/Quillow.h"
#include "i18n/Translation.h"
#include "ui/AppIcon.h"
#include "writers/ProgramArguments.h"
#include "writers/TempFileCleanup.h"

int main(int argc, char** argv) {
    // A scene or a video being written when the program is killed (a video
    // takes minutes) leaves no temporary file behind.
    TempFileCleanup::removeOnSignals();
    Console::attach();
    // Before anything is said: the help and the refusals are in the user's
    // language, as the windows are.
    const Translation language;
    const ProgramArguments arguments(argc, argv);
    CommandLine commandLine;
    if (const auto exit = commandLine.parse(arguments.count(), arguments.values())) {
        Console::print(exit->text, exit->status != 0);
        return exit->status;
    }
    if (const std::string error = openDisplay(); !error.empty()) {
        Console::print(error + "\n", true);
        return 1;
    }
    raiseHeapTrimThreshold();  // before the toolkit and the driver allocate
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
