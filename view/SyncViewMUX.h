// Switch between the view synchroniser and the navigators: each tick goes to
// the output of the selected mode, and every navigator's answer comes back
// through one signal whatever the mode. Navigators all start from the shared
// frame, so switching modes continues from the current viewpoint.
#pragma once

#include "view/FrameRef.h"
#include "sigslot/sigslot.h"
#include "view/Coord.h"

class SyncViewMUX : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    SyncViewMUX() = default;

    sigslot::signal1<const Coord&> viewOut;  // every frame received on relay
    sigslot::signal2<const Coord&, const FrameRef&> out1;
    sigslot::signal2<const Coord&, const FrameRef&> out2;
    sigslot::signal2<const Coord&, const FrameRef&> out3;
    sigslot::signal2<const Coord&, const FrameRef&> out4;

    // Slots.
    void step(const Coord& c, const FrameRef& f);
    void relay(const Coord& c) { viewOut.emit(c); }

    void select1() { mode = 1; }
    // Nothing calls select2 to select4: Quillow stays on output 1.
    void select2() { mode = 2; }
    void select3() { mode = 3; }
    void select4() { mode = 4; }

  private:
    int mode = 1;  // 1..4; any other value drops the ticks
};
