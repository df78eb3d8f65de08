// The pattern's analysis under any settings: the fuzzer's bytes are a
// sequence of what the palette and quillow-export do to the surface (point
// count, mapping, density law, growth speed, frames grown at once or one
// update at a time, restart, spiral mode). After each step the adaptive
// families must be what the search promises of the current points, and at
// the end the contact pairs must tile the ring. Checked:
//  - points: at most N live, every position finite, on the unit sphere or
//    inside the unit disc (z = 0);
//  - families: Fibonacci indices 5, 6, 7, ... consecutive; the first three
//    start at position 1; exactly the last three are open; every family
//    the search opened starts no earlier than the family it replaced, with
//    its first step inside the searched points, where the longer step has
//    become the shorter one (dFar < dNear); every closed family ends where
//    its successor three indices on starts, plus F(k + 2) - 1; nothing more
//    to find;
//  - contact pairs: runs that cover positions 0 .. n - 1 in order, adjacent
//    runs differing, each pair two different Fibonacci steps below n that
//    follow each other in the Fibonacci sequence, except near an end of the
//    ring, where a point whose steps between the two reach off the ring or
//    onto its first or last point on one side may skip them: (1, 3) at 1,
//    (2, 5) at 2, (3, 8) at 5 and the same from the other end of a large
//    ring; (1, 5) at 1 of seven points.
// Frames are bounded (100000 per step, growth is one addition each) so one
// input takes well under a second.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/Require.h"
#include "phyllotaxis/ContactParastichies.h"
#include "phyllotaxis/FibSurface.h"
#include "phyllotaxis/SpiralFamily.h"

namespace {

double distance(const Vec<double, 3>& a, const Vec<double, 3>& b) {
    const Vec<double, 3> d = a - b;
    return std::sqrt(dot(d, d));
}

void checkPoints(const FibPointSet& points) {
    require(points.size() >= 0 && points.size() <= points.count(), "at most N live points");
    for (const Vec<double, 3>& p : points.positions()) {
        require(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]),
                "finite positions");
        const double r = std::sqrt(dot(p, p));
        if (points.sphere)
            require(std::abs(r - 1.0) < 1e-9, "on the unit sphere");
        else
            require(r <= 1.0 + 1e-9 && p[2] == 0.0, "inside the unit disc");
    }
}

void checkFamilies(const std::vector<SpiralFamily>& families, const FibPointSet& points) {
    int searched = points.size();
    if (points.sphere && searched > (points.count() + 1) / 2) searched = (points.count() + 1) / 2;
    const int n = int(families.size());
    require(n >= 3, "at least the three starting families");
    for (int j = 0; j < n; ++j) {
        const SpiralFamily& f = families[j];
        require(f.fib == 5 + j, "Fibonacci indices 5, 6, 7, ... in order");
        require((f.last == -1) == (j >= n - 3), "exactly the last three open");
        if (j < 3) require(f.first == 1, "the first three start at position 1");
    }
    for (int j = 3; j < n; ++j) {
        const SpiralFamily& replaced = families[j - 3];
        const SpiralFamily& opened = families[j];
        const int i = opened.first;
        const int k = replaced.fib;
        require(i >= replaced.first, "a family starts no earlier than the one it replaces");
        require(i + fibonacci(unsigned(k) + 3) < searched, "its first step inside the searched");
        const double dNear = distance(points.position(i + fibonacci(unsigned(k) + 1)),
                                      points.position(i + fibonacci(unsigned(k) + 2)));
        const double dFar =
            distance(points.position(i + fibonacci(unsigned(k) + 3)), points.position(i));
        require(dFar < dNear, "it starts where its step has become the shorter one");
        require(replaced.last == i + fibonacci(unsigned(k) + 2) - 1,
                "the replaced family ends where its successor starts");
        require(replaced.first <= replaced.last && replaced.last < searched,
                "a closed zone ordered and inside the searched points");
    }
    std::vector<SpiralFamily> more = families;
    require(!extendFamilies(more, points), "nothing more to find");
}

bool isFibonacciStep(int step, int& index) {
    for (unsigned k = 2; k <= 46; ++k) {
        if (fibonacci(k) == step) {
            index = int(k);
            return true;
        }
        if (fibonacci(k) > step) return false;
    }
    return false;
}

void checkContacts(const FibPointSet& points) {
    const ContactParastichies contacts(points);
    const auto& runs = contacts.runs();
    const int n = points.size();
    if (n < 3) {
        require(runs.empty(), "no pairs below three points");
        return;
    }
    require(!runs.empty() && runs.front().first == 0 && runs.back().last == n - 1,
            "the runs cover the whole ring");
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const ContactParastichies::Run& run = runs[r];
        require(run.first <= run.last, "a run's positions in order");
        if (r > 0) {
            require(run.first == runs[r - 1].last + 1, "runs follow each other without a gap");
            require(run.smaller != runs[r - 1].smaller || run.larger != runs[r - 1].larger,
                    "adjacent runs differ");
        }
        int a = 0, b = 0;
        require(isFibonacciStep(run.smaller, a) && isFibonacciStep(run.larger, b),
                "a pair of Fibonacci steps");
        require(run.smaller < run.larger && run.larger < n, "two different steps below n");
        // Where the steps between the two reach off the ring, or onto its
        // first or last point (the centre, or the rim or south pole, where
        // clamped ages crowd), on one side, the pair skips them.
        bool skipsOnlyAtEnds = true;
        for (int i = run.first; i <= run.last && skipsOnlyAtEnds; ++i)
            for (int k = a + 1; k < b; ++k) {
                const int skipped = fibonacci(unsigned(k));
                if (i - skipped > 0 && i + skipped < n - 1) skipsOnlyAtEnds = false;
            }
        if (!skipsOnlyAtEnds)
            std::fprintf(stderr, "%d points (%s): pair (%d, %d) at %d..%d\n", n,
                         points.sphere ? "sphere" : "plane", run.smaller, run.larger, run.first,
                         run.last);
        require(skipsOnlyAtEnds, "consecutive Fibonacci steps, skipping only at the ring's ends");
    }
}

int pointCount(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return in.ConsumeIntegralInRange(-3, 40);
        case 1:
            return in.ConsumeIntegralInRange(41, 1000);
        case 2:
            return in.ConsumeIntegralInRange(1001, 10000);
        default:
            return in.ConsumeIntegralInRange(10001, 99999);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    FibSurface surface;
    for (int step = 0; step < 8 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 7)) {
            case 0:
                surface.setPointCount(pointCount(in));
                break;
            case 1:
                surface.setSphereMapping(in.ConsumeBool());
                break;
            case 2:
                switch (in.ConsumeIntegralInRange(0, 2)) {
                    case 0:
                        surface.setDensityUniform();
                        break;
                    case 1:
                        surface.setDensityNatural();
                        break;
                    default:
                        surface.setSlowCentralGrowth();
                }
                break;
            case 3:
                // Any speed, as a value the surface is handed (it holds it to 0..1).
                surface.setGrowthSpeed(in.ConsumeFloatingPoint<double>());
                break;
            case 4: {
                const int frames = in.ConsumeIntegralInRange(1, 100000);
                const bool untilFull = in.ConsumeBool();
                const int reached = surface.prepareFrame(frames, untilFull);
                require(reached >= 1 && reached <= frames, "frames reached inside 1..asked");
                break;
            }
            case 5:
                for (int k = in.ConsumeIntegralInRange(1, 4); k > 0; --k) surface.update();
                break;
            case 6:
                surface.restartGrowth();
                surface.update();
                break;
            default:
                surface.setAdaptiveSpirals(in.ConsumeBool());
        }
        checkPoints(surface.points);
        checkFamilies(surface.families, surface.points);
    }
    checkContacts(surface.points);
    return 0;
}
