// Turns mouse events into the free-fly motion command: the left button
// accelerates forwards, the right one backwards (left wins when both are
// held), and while any button is held the pointer's offset from the viewport
// centre gives the turning rates.
// Wired but never selected: MouseMUX stays on the drag detector (docs/architecture.md).
#pragma once

#include "sigslot/sigslot.h"
#include "view/Coord.h"

class FreeFlyInput : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    FreeFlyInput() = default;

    // The command: pos.y is the forward acceleration, hpr[0] and hpr[1] the
    // heading and pitch rates in radians per second; the rest stays 0.
    sigslot::signal1<const Coord&> motionOut;

    // Slot; emits the command after every event. Reads the viewport from GL,
    // so the view's context must be current.
    void handleMouse(int button, bool pressed, int x, int y);

  private:
    Coord motion;
    bool held[3] = {false, false, false};  // buttons 1, 2, 3
};
