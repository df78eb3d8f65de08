// The light pass: switches light 0 on with OpenGL's default parameters
// (white, from the viewer). Whether GL_LIGHTING is on is up to the drawing;
// phyllotaxis/HeadLight.h computes the same light's colours without GL.
#pragma once

#include "sigslot/sigslot.h"

class MyLight : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    // Needs the view's GL context current.
    void apply();
};
