// The contact parastichies of a pattern: at every point, the two spiral
// families (steps F among the divergence angle's principal and intermediate
// convergent denominators, the Fibonacci numbers at the golden angle) whose
// neighbours i - F or i + F lie nearest to it, and the runs of ring positions
// over which that pair stays the same.
// Near the centre of a disc the pair is small, (5, 8) or (8, 13), and it grows
// outwards as the rings get wider; on the sphere it grows towards the equator
// and shrinks again towards the south pole.
#pragma once

#include <vector>

class FibPointSet;

class ContactParastichies {
  public:
    struct Run {
        int smaller = 0;  // the two steps, smaller first
        int larger = 0;
        int first = 0;  // ring positions of the run, both included
        int last = 0;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // From the live positions of points. A step counts with the nearer of
    // its two neighbours, or with the one that exists where the ring runs
    // out on one side; a step with neither does not count. Fewer than three
    // points have no pair: no runs; of three, all three share the pair (1, 2).
    explicit ContactParastichies(const FibPointSet& points);

    // Along the ring, newest point first; consecutive runs differ in pair.
    const std::vector<Run>& runs() const { return runs_; }

  private:
    std::vector<Run> runs_;
};
