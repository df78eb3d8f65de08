// A frame of the viewer, replayed the way the viewer makes it: the surface
// drawn once per frame by its own draw() (nothing shown until the frame
// wanted), the trackball view stepped once per frame, and the wanted frame
// rendered into an off-screen context by the viewer's passes (StillFrame).
// The yardstick for the export tool's pictures.
#pragma once

#include <functional>

#include "offscreen/OffscreenGL.h"
#include "phyllotaxis/FibSurface.h"
#include "view/Coord.h"

class ViewerFrame {
  public:
    // settings: applied to the surface while its growth is held, before the
    // ring is emptied and grown at `speed`. frames: the frame to draw, or 0
    // for the viewer's start-up growth (two updates before the first frame)
    // up to the first frame that shows the ring full.
    ViewerFrame(const std::function<void(FibSurface&)>& settings, double speed, int frames,
                const Vec<double, 3>& eye);

    FibSurface& surface() { return surface_; }
    const Coord& view() const { return view_; }
    int frame() const { return frame_; }

    // Renders the frame into gl (its whole size) with this background; the
    // surface holds the frame's state throughout, so this may be repeated.
    void render(OffscreenGL& gl, const Vec<float, 3>& background);

  private:
    FibSurface surface_;
    Coord view_;
    int frame_ = 0;
    bool shown_[3] = {true, true, true};
};
