// Owner of the shared view frame: offers it with each frame record to the
// navigators and passes whatever frame they answer to the camera, keeping it
// for the next tick.
#pragma once

#include "view/FrameRef.h"
#include "sigslot/sigslot.h"
#include "view/Coord.h"

class SyncView : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    SyncView() = default;

    sigslot::signal1<const Coord&> viewChanged;               // for the camera
    sigslot::signal2<const Coord&, const FrameRef&> advance;  // for the navigators

    // Slots. onTick passes a reference to the held frame itself: navigators
    // copy it before changing anything.
    void onTick(const FrameRef& f) { advance.emit(view, f); }
    void update(const Coord& c);

    // Sets the held frame without telling anyone (start-up view).
    void setCoord(const Coord& c) { view = c; }
    const Coord& coord() const { return view; }

  private:
    Coord view;
};
