// Drag detector: turns presses, motions and releases into one sequence of
// DragEvents per drag (opening, motions, closing) on the signal of the button
// that started it. Only one drag exists at a time: any button event during a
// drag closes it.
#pragma once

#include "sigslot/sigslot.h"
#include "view/DragEvent.h"

class DragBox : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    DragBox();

    // Listeners get a reference to the detector's own record, which changes
    // after they return: copy what must be kept.
    sigslot::signal1<const DragEvent&> LDrag;  // button 1
    sigslot::signal1<const DragEvent&> MDrag;  // button 2
    sigslot::signal1<const DragEvent&> RDrag;  // button 3

    // Slot. Raw events: button 0 is a motion, 1..3 a press or release.
    void handleMouse(int button, bool pressed, int x, int y);

  private:
    void fire();

    int button = 0;  // button of the drag in progress; 0 when idle
    // Its two flags are also the detector's state:
    //   start end
    //   true  true   idle
    //   true  false  opening (only while the first event is emitted)
    //   false false  dragging
    //   false true   closing (only while the last event is emitted)
    DragEvent event;
};
