// The colour that the view's light (light 0 at OpenGL's defaults, switched
// on by the light pass) gives a vertex, computed without GL. It lives beside
// the drawing so that the SVG recorder and writer can shade as the screen
// does without linking the toolkit or the render library.
#pragma once

#include "view/Vec.h"

struct HeadLight {
    // The colour GL's fixed-function lighting gives a vertex under this light
    // alone: white, directional from the viewer (eye +z), in the default light
    // model (ambient 0.2, one-sided), for a material without specular or
    // emission. eyeNormal is the normal in eye space as GL carries it, not
    // normalised (GL_NORMALIZE stays off), so its length scales the diffuse
    // term. Each component is clamped to 0..1.
    static Vec<float, 3> litColour(const Vec<float, 3>& ambient, const Vec<float, 3>& diffuse,
                                   const Vec<double, 3>& eyeNormal);
};
