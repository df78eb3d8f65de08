// Trackball navigator: the viewer orbits a centre point, always looking at
// it. Drags set velocities (left orbits, middle pans the centre, right
// zooms); each step applies a fifth of every velocity and lets it decay, so a
// velocity v left alone moves the view by v in total.
#pragma once

#include "view/FrameRef.h"
#include "sigslot/sigslot.h"
#include "view/Coord.h"
#include "view/DragEvent.h"
#include "view/Vec.h"

class TrackView : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    TrackView() = default;

    sigslot::signal1<const Coord&> viewOut;  // the new frame, once per step

    // Slots for the drags of the left, middle and right buttons.
    void orbit(const DragEvent& e);
    void pan(const DragEvent& e);
    void zoom(const DragEvent& e);
    // One frame of motion from frame c; rates are per step, so the frame
    // record is not read. Only c's position is used: the new frame looks at
    // the centre with roll 0.
    void step(const Coord& c, const FrameRef& frame);

    // The point orbited. Setting it (an opened scene's camera) also stops
    // every motion, so the next step looks at it from where the view stands.
    const Vec<double, 3>& centre() const { return center; }
    void setCentre(const Vec<double, 3>& c);

  private:
    Vec<double, 3> center;  // orbited and looked at, world units
    Coord view;             // working copy of the frame
    double panX = 0.0;      // along the view's right axis, per unit of distance
    double panY = 0.0;      // along the view's up axis, per unit of distance
    double turnH = 0.0;     // heading, radians
    double turnP = 0.0;     // pitch, radians
    double zoomRate = 0.0;  // of the logarithm of the distance
};
