#include "tests/support/GrowSurface.h"

#include <algorithm>

#include "phyllotaxis/FibSurface.h"

void growTo(FibSurface& s, int n, int target, bool sphere) {
    s.setGrowthSpeed(0.0);
    s.setSphereMapping(sphere);
    s.setPointCount(n);
    // One update ages every point by n * speed * 0.01; keep the step below
    // the number of points still missing so that the target is met exactly.
    while (s.points.size() < target) {
        const double missing = target - s.points.size();
        s.setGrowthSpeed(std::min(1.0, 0.9 * missing / (n * 0.01)));
        s.update();
    }
    s.setGrowthSpeed(0.0);
}
