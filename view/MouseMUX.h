// Four-way switch for raw mouse events (button, pressed, x, y): forwards each
// event unchanged to the output of the selected mode.
#pragma once

#include "sigslot/sigslot.h"

class MouseMUX : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    MouseMUX() = default;

    sigslot::signal4<int, bool, int, int> out1;
    sigslot::signal4<int, bool, int, int> out2;
    sigslot::signal4<int, bool, int, int> out3;
    sigslot::signal4<int, bool, int, int> out4;

    // Slot. button 0 is a motion; 1, 2, 3 are left, middle, right.
    void handleMouse(int button, bool pressed, int x, int y);

    void select1() { mode = 1; }
    // Nothing calls select2 to select4: Quillow stays on output 1.
    void select2() { mode = 2; }
    void select3() { mode = 3; }
    void select4() { mode = 4; }

  private:
    int mode = 1;  // 1..4; any other value drops the events
};
