// Free-fly navigator: flies the shared view frame like a vehicle under the
// last motion command. Speed grows with elapsed time but is applied per step,
// without friction: released buttons leave the viewer coasting.
// Wired but never selected: SyncViewMUX stays on the trackball (docs/architecture.md).
#pragma once

#include "view/FrameRef.h"
#include "sigslot/sigslot.h"
#include "view/Coord.h"

class FreeFly : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    FreeFly() = default;

    sigslot::signal1<const Coord&> viewOut;  // the new frame, once per step

    // Slots.
    void setMotion(const Coord& command) { motion = command; }
    // One frame of flight from frame c; emits the result.
    void step(const Coord& c, const FrameRef& f);

    // Integrates the held frame over f.dt seconds.
    void fly(const FrameRef& f);

  private:
    Coord view;
    Coord motion;        // pos.y acceleration, hpr turning rates (rad/s)
    double speed = 0.0;  // world units per step, along the line of sight
};
