// Measures animation time: ticked once per frame, it updates its FrameRef
// and passes it on. All clocks of the process count from one time base, the
// construction of the first clock.
#pragma once

#include "view/FrameRef.h"
#include "sigslot/sigslot.h"

class FrameClock : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    FrameClock();

    // Advances the record and emits it; frame counts up after the emission.
    void tick();

    // The reference points into the clock; valid during the emission only.
    sigslot::signal1<const FrameRef&> ticked;

  private:
    FrameRef record;
};
