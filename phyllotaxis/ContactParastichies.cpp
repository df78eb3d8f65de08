#include "phyllotaxis/ContactParastichies.h"

#include <limits>
#include <utility>

#include "phyllotaxis/FibPointSet.h"

ContactParastichies::ContactParastichies(const FibPointSet& points) {
    const auto pos = points.positions();
    const int n = static_cast<int>(pos.size());
    if (n < 3) return;
    // Every step that has a neighbour and that a nearest neighbour can be at
    // (1, 2, 3, 5, ... at the golden angle).
    const std::vector<int> steps = points.divergence().contactSteps(n);

    constexpr double kNone = std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        // The two nearest (squared distance, step), nearest first; on equal
        // distances the smaller step wins.
        std::pair<double, int> best{kNone, 0}, second{kNone, 0};
        for (int step : steps) {
            if (i + step >= n && i - step < 0) continue;  // no neighbour at this step
            double d = kNone;
            if (i + step < n) {
                const Vec<double, 3> v = pos[i + step] - pos[i];
                d = dot(v, v);
            }
            if (i - step >= 0) {
                const Vec<double, 3> v = pos[i - step] - pos[i];
                d = std::min(d, dot(v, v));
            }
            const std::pair<double, int> candidate{d, step};
            if (candidate < best) {
                second = best;
                best = candidate;
            } else if (candidate < second) {
                second = candidate;
            }
        }
        // Only the middle one of three points has a single step (1) with a
        // neighbour: it stays in the run of the point before it.
        if (second.second == 0) {
            runs_.back().last = i;
            continue;
        }
        const int smaller = std::min(best.second, second.second);
        const int larger = std::max(best.second, second.second);
        if (!runs_.empty() && runs_.back().smaller == smaller && runs_.back().larger == larger)
            runs_.back().last = i;
        else
            runs_.push_back({smaller, larger, i, i});
    }
}
