#include "phyllotaxis/SpiralFamily.h"

#include <algorithm>
#include <cmath>

#include "phyllotaxis/DivergenceAngle.h"
#include "phyllotaxis/FibPointSet.h"

namespace {

// Squared length of a - b: what length() takes the square root of, so the
// roots of two of these are the lengths themselves.
double squaredDistance(const Vec<double, 3>& a, const Vec<double, 3>& b) {
    const Vec<double, 3> d = a - b;
    return dot(d, d);
}

}  // namespace

std::int32_t fibonacci(unsigned n) {
    std::uint32_t previous = 1;  // F(-1)
    std::uint32_t current = 0;   // F(0)
    for (unsigned i = 0; i < n; ++i) {
        const std::uint32_t next = previous + current;
        previous = current;
        current = next;
    }
    return static_cast<std::int32_t>(current);
}

namespace {

std::span<const Vec<double, 3>> searchedPart(const FibPointSet& points) {
    const auto all = points.positions();
    const std::size_t north = std::size_t(points.count() + 1) / 2;
    return points.sphere && all.size() > north ? all.first(north) : all;
}

}  // namespace

void rebuildFamilies(std::vector<SpiralFamily>& families, const FibPointSet& points) {
    rebuildFamilies(families, searchedPart(points), points.divergence());
}

bool extendFamilies(std::vector<SpiralFamily>& families, const FibPointSet& points) {
    return extendFamilies(families, searchedPart(points), points.divergence());
}

void rebuildFamilies(std::vector<SpiralFamily>& families, std::span<const Vec<double, 3>> searched,
                     const DivergenceAngle& angle) {
    families.clear();
    families.push_back({5, 1, -1});
    families.push_back({6, 1, -1});
    families.push_back({7, 1, -1});
    while (extendFamilies(families, searched, angle)) {
    }
}

bool extendFamilies(std::vector<SpiralFamily>& families, std::span<const Vec<double, 3>> p,
                    const DivergenceAngle& angle) {
    if (families.size() < 3) return false;
    SpiralFamily& q = families[families.size() - 3];
    const std::int32_t k = q.fib;
    if (k < 0 || k + 3 >= angle.steps()) return false;  // steps beyond any ring (and beyond int)
    const int f0 = angle.step(k);
    const int f2 = angle.step(k + 2);
    const int f3 = angle.step(k + 3);
    if (f0 <= 0 || f2 < f0) return false;

    const int limit = int(p.size()) - f3;
    for (int i = std::max(q.first, 0); i < limit; ++i) {
        // One step of family k ending at i + f2 (from i + f1 where the
        // sequence adds up, as Fibonacci numbers do) against one step of
        // family k + 3 from i. Squares order like lengths except that two
        // different squares may have equal roots, so a candidate is
        // confirmed on the roots.
        const double nearSq = squaredDistance(p[i + f2 - f0], p[i + f2]);
        const double farSq = squaredDistance(p[i + f3], p[i]);
        if (farSq < nearSq && std::sqrt(farSq) < std::sqrt(nearSq)) {
            q.last = i + f2 - 1;
            families.push_back({k + 3, i, -1});
            return true;
        }
    }
    return false;
}
