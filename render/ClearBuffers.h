// The clear pass: colour and depth buffers to the background colour.
#pragma once

#include "sigslot/sigslot.h"
#include "view/Vec.h"

class ClearBuffers : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    // Needs the view's GL context current.
    void clear();
    // Stores red, green, blue; alpha always becomes 0.
    void setColour(Vec<float, 3> rgb);

    // glClearColor values: red, green, blue, alpha, nominally 0..1.
    Vec<float, 4> colour;
};
