#include "tests/app/ProgramDriver.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>

#include <chrono>

#include "app/HeapTrim.h"
#include "app/StaticObjects.h"
#include "ui/AnalysisWindow.h"

ProgramDriver::ProgramDriver(const std::function<void(ControlPalette&)>& beforeWindows) {
    VSyncHack::swapIntervalPending = true;
    smallOSD.visible = false;
    smallOSD.text.clear();
    raiseHeapTrimThreshold();  // as the entry point does
    Quillow::chooseVisual();
    quillow = std::make_unique<Quillow>(beforeWindows);
    quillow->glView->drawFrame.connect(this, &ProgramDriver::countFrame);
}

// The program never deletes its windows; a test process builds several
// programs, so the windows go with their program (the view's destructor also
// drops the static overlay's connection).
ProgramDriver::~ProgramDriver() {
    Fl_Window* const windows[] = {quillow->palette.aboutWindow, quillow->palette.analysisWindow,
                                  quillow->palette.paletteWindow, quillow->mainWindow};
    quillow.reset();
    for (Fl_Window* w : windows) delete w;
    Fl::check();
}

void ProgramDriver::show() {
    quillow->showWindows();
}

bool ProgramDriver::runFrames(int count, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    const int target = framesDrawn + count;
    while (framesDrawn < target) {
        if (Clock::now() > deadline || !quillow->loopOnce()) return false;
    }
    return true;
}

void ProgramDriver::mouse(int button, bool pressed, int x, int y) {
    int event = FL_DRAG;
    if (button != 0) {
        event = pressed ? FL_PUSH : FL_RELEASE;
        Fl::e_keysym = FL_Button + button;
    }
    Fl::e_x = x;
    Fl::e_y = y;
    // handle() is public in the toolkit's base class.
    static_cast<Fl_Widget*>(quillow->glView)->handle(event);
}
