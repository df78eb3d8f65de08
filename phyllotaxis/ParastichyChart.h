// The parastichy chart of a pattern, in data units: the contact pair
// (smaller, larger) against the position on the pattern (radius on the
// disc, polar angle in degrees on the sphere) as step lines on a log scale
// of the numbers, the zones of the adaptive families below, and the
// positions where Vogel's model puts each switch. One model, drawn by every
// target (the SVG file, the viewer's window), so they show the same numbers.
#pragma once

#include <string>
#include <vector>

class FibSurface;

struct ParastichyChart {
    // One row of the contact-pair table: its pair over [from, to].
    struct Step {
        double from = 0.0, to = 0.0;
        int smaller = 0, larger = 0;
    };
    // One adaptive family's zone, as drawn.
    struct Zone {
        double from = 0.0, to = 0.0;
        int step = 0;
    };

    explicit ParastichyChart(const FibSurface& surface);

    bool sphere = false;
    double xMax = 1.0;              // the x axis runs 0 .. xMax (radius 1, or 180 degrees)
    double yMin = 1.0, yMax = 2.0;  // the log axis of the numbers
    std::vector<Step> steps;        // along the pattern, centre first
    std::vector<Zone> zones;        // the adaptive families (none with fixed spirals)
    std::vector<double> xTicks;
    std::vector<int> yTicks;  // the angle's steps inside yMin .. yMax
    // Vogel's model: where (q(k), q(k+1)) gives way to (q(k+1), q(k+2)), for
    // the golden and noble angles on a disc or sphere of uniform density.
    std::vector<double> switches;
    std::string title;   // "137.508°  [0; 2, 1, 1, …]  1, 2, 3, 5, …"
    std::string xLabel;  // "radius" or "polar angle (°)"
    // A rational angle p/q's: its q straight rays, where the head is large
    // enough that q is among the contact steps (`rays`); else that the
    // spirals seen give way to them in a larger head.
    std::string note;
    bool rays = false;

    // Where a data value falls on the plot, in [0, 1]: x from the left, y
    // from the bottom (log scale).
    double xFraction(double x) const { return xMax > 0.0 ? x / xMax : 0.0; }
    double yFraction(double y) const;

    // The places of a chart drawn width x height pixels, y downwards: the
    // title above, the plot, the zones' band under it, the axis labels.
    struct Layout {
        double left, top, plotWidth, plotHeight;  // the plot's rectangle
        double bandTop, bandHeight;               // the zones, one row each
        double x(const ParastichyChart& c, double v) const {
            return left + c.xFraction(v) * plotWidth;
        }
        double y(const ParastichyChart& c, double v) const {
            return top + (1.0 - c.yFraction(v)) * plotHeight;
        }
    };
    Layout layout(int width, int height) const;
};
