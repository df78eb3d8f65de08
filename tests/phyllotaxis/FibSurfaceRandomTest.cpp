// Drives the controller's slots and frames in random order with random values
// and checks after every step the invariants of the pattern, and the pattern
// itself against the plain circular-buffer model run in lockstep.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <random>
#include <string>

#include "phyllotaxis/FibSurface.h"
#include "tests/phyllotaxis/StraightPointSet.h"
#include "tests/support/RecordingGL.h"

namespace {

// Applies random slot calls and frames to a FibSurface and repeats the ones that grow the pattern
// on a StraightPointSet oracle. It keeps the last action's name for the failure trace.
class Driver {
  public:
    // The surface starts on the sphere and its constructor already ran one update, so the oracle
    // takes the same step.
    explicit Driver(unsigned seed) : rng_(seed) {
        oracle_.sphere = true;
        mirrorUpdate();  // the constructor's update
    }

    // The weights sum to 110, so a draw (case 0, weight 50) comes a little under half the time,
    // and a restart (case 6, weight 1) is rare.
    void step() {
        // Frames half of the time; emptying the pattern is rare, or rings
        // would seldom fill up.
        static constexpr int kWeights[] = {50, 5, 4, 5, 2, 5, 1, 5, 5, 6, 6, 6};
        switch (std::discrete_distribution<int>(std::begin(kWeights), std::end(kWeights))(rng_)) {
            case 0:
                trace_ = "draw";
                surface_.draw();
                emptyPairs_ = RecordingGL::emptyPairs();
                RecordingGL::clear();  // the recorder keeps every call otherwise
                // A frame at speed zero runs no update, so the oracle stays put too and
                // familiesFresh_ keeps its value.
                if (surface_.growthSpeed != 0.0) mirrorUpdate();
                break;
            case 1: {
                const int n = count();
                trace_ = "setPointCount " + std::to_string(n);
                surface_.setPointCount(n);
                mirrorUpdate();
                break;
            }
            case 2: {
                const bool on = pick(0, 1);
                trace_ = "setSphereMapping " + std::to_string(on);
                surface_.setSphereMapping(on);
                mirrorUpdate();
                break;
            }
            case 3: {
                const int law = pick(0, 2);
                trace_ = "density " + std::to_string(law);
                if (law == 0) surface_.setDensityUniform();
                if (law == 1) surface_.setDensityNatural();
                if (law == 2) surface_.setSlowCentralGrowth();
                mirrorUpdate();
                break;
            }
            case 4:
                trace_ = "setAdaptiveSpirals";
                surface_.setAdaptiveSpirals(pick(0, 1));
                mirrorUpdate();
                break;
            case 5: {
                const double speeds[] = {0.0, 1.0, 2.0, -0.3, 0.1, 0.0001, 0.5, 1.0};
                const double v = pick(0, 1) ? speeds[pick(0, 7)] : unit();
                trace_ = "setGrowthSpeed " + std::to_string(v);
                // This slot only stores the speed, so the oracle takes no step here. The surface
                // clamps values outside [0, 1], and mirrorUpdate later reads the clamped
                // growthSpeed.
                surface_.setGrowthSpeed(v);
                break;
            }
            case 6:
                trace_ = "restartGrowth";
                surface_.restartGrowth();
                oracle_.restart();
                // The families are left out of the brute-force comparison until the next mirrored
                // update.
                familiesFresh_ = false;
                break;
            case 7:
                // The palette's sixteen buttons, few at a time: every chosen
                // family costs a pass over the ring in the drawing.
                trace_ = "masks";
                // Each bit of the AND of two random words is set with probability 1/4, which keeps
                // few families chosen; the mask keeps the low sixteen bits.
                surface_.setLineSpiralMask(unsigned(rng_() & rng_() & 0xFFFFu));
                surface_.setPolygonSpiralMask(unsigned(rng_() & rng_() & 0xFFFFu));
                break;
            case 8:
                trace_ = "visibility";
                surface_.setPointsVisible(pick(0, 1));
                surface_.setLinesVisible(pick(0, 1));
                surface_.setPolygonsVisible(pick(0, 1));
                break;
            case 9:
                trace_ = "colour modes";
                if (pick(0, 1)) surface_.useLineColourFlow();
                if (pick(0, 1)) surface_.useLineMarkerColour();
                if (pick(0, 1)) surface_.usePolygonColourFlow();
                if (pick(0, 1)) surface_.usePolygonMarkerColour();
                if (pick(0, 1)) surface_.usePointColourFlow();
                if (pick(0, 3) == 0) surface_.setLineColour({float(unit()), 0.5f, 0.0f});
                if (pick(0, 3) == 0) surface_.setPolygonColour({0.0f, float(unit()), 1.0f});
                break;
            case 10:
                trace_ = "shading and sizes";
                surface_.setLighting(pick(0, 1));
                surface_.setLineFlatShading(pick(0, 1));
                surface_.setPolygonFlatShading(pick(0, 1));
                surface_.setPointSize(unit());
                surface_.setLineWidth(unit());
                break;
            default:
                trace_ = "period";
                surface_.setPeriod(unit() * 2.0);
                surface_.setPeriodStep(unit() * 0.01);
                surface_.setLineFlowOffset(unit());
                break;
        }
        const FibPointSet& p = surface_.points;
        coverage_.fullRings += p.size() == p.count();
        coverage_.bigRings += p.size() > 5000;
        (p.sphere ? coverage_.sphereSteps : coverage_.planeSteps) += 1;
        coverage_.families = std::max(coverage_.families, int(surface_.families.size()));
        limitBigPattern();
    }

    void check() const {
        SCOPED_TRACE(trace_);
        // Some drivers lose the line strips that follow glBegin/glEnd pairs
        // without a vertex.
        ASSERT_EQ(emptyPairs_, 0u);
        const FibPointSet& p = surface_.points;
        const int n = p.size();
        ASSERT_LE(n, p.count());
        ASSERT_GE(p.count(), 2);
        // maxAge must equal count - 2 after every kind of step.
        ASSERT_EQ(p.maxAge(), p.count() - 2.0);
        ASSERT_EQ(n, oracle_.size());
        ASSERT_EQ(p.count(), oracle_.count());
        if (n > 0) {
            // The front's age lies in (-1, 0], since a point is born once its age passes -1.
            ASSERT_GT(p.point(0).age, -1.0);
            ASSERT_LE(p.point(0).age, 0.0);
        }
        const double tolerance = 1e-8;
        for (int i = 0; i < n; ++i) {
            const FibPoint a = p.point(i);
            const FibPoint& b = oracle_.at(i);
            ASSERT_EQ(a.index, b.index) << i;
            ASSERT_NEAR(a.age, b.age, 1e-6) << i;
            if (i > 0) {
                // The sum is taken in unsigned arithmetic, so the step from INT32_MAX to INT32_MIN
                // wraps without signed overflow.
                ASSERT_EQ(std::int32_t(std::uint32_t(a.index) + 1u), p.point(i - 1).index) << i;
                ASSERT_NEAR(a.age - p.point(i - 1).age, 1.0, 1e-9) << i;
            }
            const Vec<double, 3>& x = p.position(i);
            ASSERT_TRUE(std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2])) << i;
            if (p.sphere) {
                ASSERT_NEAR(length(x), 1.0, 1e-12) << i;
            } else {
                ASSERT_EQ(x[2], 0.0) << i;
                ASSERT_LE(length(x), 1.0 + 1e-12) << i;
            }
            ASSERT_NEAR(length(x - b.pos), 0.0, tolerance) << i;
        }

        // Families must number at least three, with fib rising by one from 5 and first
        // non-decreasing. Each family but the last three closes at family j + 3's first plus
        // fibonacci(fib + 2) - 1, and the last three stay open at -1. The constructor's {5,1,-1},
        // {6,1,-1}, {7,1,-1} pass.
        const std::vector<SpiralFamily>& f = surface_.families;
        ASSERT_GE(f.size(), 3u);
        for (std::size_t j = 0; j < f.size(); ++j) {
            ASSERT_EQ(f[j].fib, 5 + int(j));
            ASSERT_GE(f[j].first, 1);
            if (j > 0) {
                ASSERT_GE(f[j].first, f[j - 1].first);
            }
            if (j + 3 < f.size()) {
                ASSERT_EQ(f[j].last, f[j + 3].first + fibonacci(f[j].fib + 2) - 1);
            } else {
                ASSERT_EQ(f[j].last, -1);
            }
        }
        // Families are compared with the brute force over the live positions only when no restart
        // has happened since the last mirrored update.
        if (familiesFresh_) {
            // max(n, 2) lets the smallest first, 1, pass on rings of fewer than two points.
            ASSERT_LT(f.back().first, std::max(n, 2));
            ASSERT_TRUE(f == StraightPointSet::families(p.positions(), p.sphere, p.count()));
        }
    }

    // What the walk went through, so that a change to it cannot quietly make
    // the test trivial.
    struct Coverage {
        int fullRings = 0, sphereSteps = 0, planeSteps = 0, bigRings = 0, families = 0;
    };
    const Coverage& coverage() const { return coverage_; }

  private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }

    // Mostly palette counts, some out of its range. Counts above 5000 make a
    // step costly (more so under the sanitizers), so only a few are drawn.
    int count() {
        const int kind = pick(0, 9);
        if (kind == 0) {
            // INT_MIN to 4 probe the edge below 2, where the surface ignores the request.
            const int odd[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 22, 23};
            return odd[pick(0, 8)];
        }
        if (kind == 1 && bigCountsLeft_ > 0) {
            --bigCountsLeft_;
            return pick(0, 3) == 0 ? pick(99999, 150000) : pick(5001, 99999);
        }
        return pick(50, 5000);
    }

    // Repeats the controller's update on the oracle: the same mapping and law, the requested
    // count, and a step of count * growthSpeed * 0.01. With the defaults that step is 4181 * 0.1 *
    // 0.01 = 4.181.
    void mirrorUpdate() {
        oracle_.sphere = surface_.points.sphere;
        oracle_.uniform = surface_.points.uniform;
        oracle_.natural = surface_.points.natural;
        oracle_.setCount(surface_.requestedCount);
        oracle_.advance(oracle_.count() * (surface_.growthSpeed * 0.01));
        familiesFresh_ = true;
    }

    // A big pattern is dropped again after a few steps.
    void limitBigPattern() {
        // bigSteps_ counts the steps spent on a count above 5000. After 25 of them the count drops
        // back into 50..5000 and is mirrored like any setPointCount.
        if (surface_.points.count() > 5000 && ++bigSteps_ > 25) {
            bigSteps_ = 0;
            surface_.setPointCount(pick(50, 5000));
            mirrorUpdate();
        }
    }

    std::mt19937 rng_;
    FibSurface surface_;
    StraightPointSet oracle_;
    bool familiesFresh_ = true;
    std::size_t emptyPairs_ = 0;  // in the last frame drawn
    int bigCountsLeft_ = 12;
    int bigSteps_ = 0;
    std::string trace_ = "construction";
    Coverage coverage_;
};

}  // namespace

TEST(FibSurfaceRandom, SlotsAndFramesKeepThePatternSound) {
    RecordingGL::clear();
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        Driver d(seed);
        d.check();
        // An ASSERT in check() returns only from check(), so the loop tests for a fatal failure to
        // end the walk at the first one.
        for (int k = 0; k < 1000 && !::testing::Test::HasFatalFailure(); ++k) {
            d.step();
            d.check();
        }
        const auto& c = d.coverage();
        // Each seed must have filled rings, held a big one, used both mappings and seen at least
        // six families.
        EXPECT_GT(c.fullRings, 50);
        EXPECT_GT(c.bigRings, 0);
        EXPECT_GT(c.sphereSteps, 100);
        EXPECT_GT(c.planeSteps, 100);
        EXPECT_GE(c.families, 6);
    }
}
