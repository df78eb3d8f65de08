// One adaptive spiral family: its index in the divergence angle's spiral
// sequence (the Fibonacci index at the golden angle) and its zone of ring
// positions, and the search that finds the zones of a pattern.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "phyllotaxis/DivergenceAngle.h"
#include "view/Vec.h"

class FibPointSet;

struct SpiralFamily {
    std::int32_t fib = 0;    // index k; the step is DivergenceAngle::step(k) ring positions
    std::int32_t first = 0;  // first ring position of the zone
    std::int32_t last = -1;  // last ring position, or -1 while open-ended

    friend bool operator==(const SpiralFamily&, const SpiralFamily&) = default;
};

// F(0) = 0, F(1) = 1, F(n) = F(n-1) + F(n-2), iteratively. Past F(46) the
// value no longer fits and wraps modulo 2^32.
std::int32_t fibonacci(unsigned n);

// Starts again from the families 5, 6, 7 open at position 1 and extends them
// while the search finds more, in the points' own spiral sequence.
void rebuildFamilies(std::vector<SpiralFamily>& families, const FibPointSet& points);
// One search step: closes the oldest of the three open families where the
// family three indices further on becomes the shorter connection and opens
// that one there. False when nothing was found.
bool extendFamilies(std::vector<SpiralFamily>& families, const FibPointSet& points);

// The same search over given positions, ring position 0 first: all live
// points on the plane, only the northern half on the sphere (the southern
// zones mirror the northern ones), in the sequence of `angle`.
void rebuildFamilies(std::vector<SpiralFamily>& families, std::span<const Vec<double, 3>> searched,
                     const DivergenceAngle& angle = DivergenceAngle());
bool extendFamilies(std::vector<SpiralFamily>& families, std::span<const Vec<double, 3>> searched,
                    const DivergenceAngle& angle = DivergenceAngle());
