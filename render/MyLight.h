// The light pass: switches light 0 on with OpenGL's default parameters
// (white, from the viewer). Whether GL_LIGHTING is on is up to the drawing.
#pragma once

#include "sigslot/sigslot.h"
#include "view/Vec.h"

class MyLight : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    // Needs the view's GL context current.
    void apply();

    // The colour GL's fixed-function lighting gives a vertex under this light
    // alone: white, directional from the viewer (eye +z), in the default light
    // model (ambient 0.2, one-sided), for a material without specular or
    // emission. eyeNormal is the normal in eye space as GL carries it, not
    // normalised (GL_NORMALIZE stays off), so its length scales the diffuse
    // term. Each component is clamped to 0..1.
    static Vec<float, 3> litColour(const Vec<float, 3>& ambient, const Vec<float, 3>& diffuse,
                                   const Vec<double, 3>& eyeNormal);
};
