// The export's picture as vectors: what the viewer's drawing sends, recorded
// instead of drawn, then projected by the same camera and lit as GL lights
// it, on the CPU. Points become circles, line strips polylines (split where
// the colour changes), polygons filled polygons. Polygons are culled by their
// winding as GL culls them; on the sphere, points and lines on the far side
// are left out as well, so a convex surface seen from outside needs no depth
// test: polygons, then lines, then points, as the depth offsets order them.
#pragma once

#include <cstdio>

#include "view/Coord.h"
#include "view/Vec.h"

class FibSurface;
struct ParastichyChart;

class SvgWriter {
  public:
    struct Counts {
        long circles = 0, polylines = 0, polygons = 0;
    };
    // What is drawn: the surface as it stands, seen from the camera frame
    // `view` (with the viewer's field of view and clipping planes).
    struct Scene {
        const FibSurface& surface;
        Coord view;
        Vec<float, 3> background;
    };
    // False on a write error.
    static bool write(std::FILE* out, const Scene& scene, int width, int height,
                      Counts* counts = nullptr);
    // The parastichy chart, width x height pixels (SvgWriterChart.cpp).
    static bool writeChart(std::FILE* out, const ParastichyChart& chart, int width, int height);
};
