// Runs the assembled program in-process, the way its entry point does, but
// one frame-loop pass at a time so that tests can act between frames. Needs
// an X display. Process-wide state (the swap-interval flag, the overlay) is
// reset first, so every driver starts like a fresh process, and the heap is
// set up as the entry point sets it up.
#pragma once

#include <functional>
#include <memory>

#include "app/Quillow.h"
#include "sigslot/sigslot.h"

class ProgramDriver : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    // Builds and wires the program; its windows are not shown yet. The
    // frame counter is the last receiver of drawFrame, after the overlay.
    // `beforeWindows` is handed to the program's constructor.
    explicit ProgramDriver(const std::function<void(ControlPalette&)>& beforeWindows = {});
    ~ProgramDriver() override;

    Quillow& program() { return *quillow; }

    // Shows the windows as the entry point does.
    void show();
    // Runs frame-loop passes until `count` more frames have been drawn;
    // false if that takes longer than `timeoutSeconds`.
    bool runFrames(int count, double timeoutSeconds = 60.0);
    int frames() const { return framesDrawn; }

    // A mouse event as the toolkit delivers it to the OpenGL view: button
    // 1..3 pressed or released, or a motion (button 0), at view pixel (x, y).
    void mouse(int button, bool pressed, int x, int y);

  private:
    void countFrame() { ++framesDrawn; }

    std::unique_ptr<Quillow> quillow;
    int framesDrawn = 0;
};
