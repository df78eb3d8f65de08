// The pattern and the view of one export: a surface set up and grown as the
// options ask, and the camera frame the viewer would draw it from.
#pragma once

#include "export/ExportOptions.h"
#include "phyllotaxis/FibSurface.h"
#include "view/Coord.h"

class ExportScene {
  public:
    explicit ExportScene(const ExportOptions& options);

    const FibSurface& surface() const { return surface_; }
    // The camera frame (for a Cam3d, which adds the viewer's field of view
    // and clipping planes).
    const Coord& view() const { return view_; }
    const Vec<float, 3>& background() const { return background_; }
    int frame() const { return frame_; }  // the viewer's frame number shown

    // On to the next frame, as the viewer's next draw would show it: the
    // period one step on, the pattern one update grown (the same state as
    // a scene made with one more frame).
    void advance();
    // The divergence angle (degrees, valid), the pattern re-placed at once.
    void setDivergence(double degrees) { surface_.setDivergence(degrees); }

  private:
    FibSurface surface_;
    Coord view_;
    Vec<float, 3> background_;
    int frame_ = 0;
};
