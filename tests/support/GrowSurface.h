// A surface grown to a chosen number of live points, then frozen (growth
// speed 0), for the drawing tests: the same pattern every run.
#pragma once

class FibSurface;

// Grows s, of capacity n, until it holds `target` live points. Never
// overshoots: every step adds at most one point once the target is near.
void growTo(FibSurface& s, int n, int target, bool sphere);
// The ring full: n live points.
inline void growFull(FibSurface& s, int n, bool sphere) {
    growTo(s, n, n, sphere);
}
