#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "tests/view/ExpectNear.h"
#include "view/Angles.h"
#include "view/FreeFly.h"

namespace {

struct Spy : sigslot::has_slots<sigslot::multi_threaded_local> {
    void onView(const Coord& c) { views.push_back(c); }
    std::vector<Coord> views;
};

Coord command(double accel, double headingRate = 0, double pitchRate = 0) {
    Coord m;
    m.pos = Vec3(0, accel, 0);
    m.hpr = Vec3(headingRate, pitchRate, 0);
    return m;
}

FrameRef after(float dt) {
    FrameRef f;
    f.dt = dt;
    return f;
}

class FreeFlyTest : public ::testing::Test {
  protected:
    FreeFlyTest() { ff.viewOut.connect(&spy, &Spy::onView); }
    // Steps from the last emitted frame (or from `start` the first time).
    const Coord& step(float dt) {
        ff.step(spy.views.empty() ? start : spy.views.back(), after(dt));
        return spy.views.back();
    }
    Coord start;
    Spy spy;
    FreeFly ff;
};

}  // namespace

TEST_F(FreeFlyTest, SpeedGrowsPerSecondAndIsAppliedPerStep) {
    ff.setMotion(command(0.1));
    expectNear(step(0.5f).pos, Vec3(0, 0.05, 0));           // speed 0.05
    expectNear(step(0.25f).pos, Vec3(0, 0.05 + 0.075, 0));  // speed 0.075
    ff.setMotion(command(-0.1));                            // the other button brakes
    expectNear(step(0.75f).pos, Vec3(0, 0.125, 0), 1e-9);   // speed 0 again
    EXPECT_EQ(spy.views.size(), 3u);
}

TEST_F(FreeFlyTest, WithoutAccelerationTheViewerCoastsAlongItsLineOfSight) {
    ff.setMotion(command(0.1));
    step(0.5f);  // speed 0.05
    ff.setMotion(command(0));
    // The next frame comes from elsewhere (another navigator): the flight
    // continues from it, along its own line of sight.
    start.pos = Vec3(1, 2, 3);
    start.hpr = Vec3(std::numbers::pi / 2, 0, 0);  // facing -x
    spy.views.clear();
    for (int i = 1; i <= 4; ++i) expectNear(step(0.1f).pos, Vec3(1 - 0.05 * i, 2, 3));
}

TEST_F(FreeFlyTest, TurningRatesLowerTheAnglesWithNoPitchLimit) {
    start.hpr = Vec3(0.25, 0, 0.4);
    ff.setMotion(command(0, 1.0, 2.0));
    step(0.5f);
    step(0.5f);
    const Coord& c = step(0.5f);
    expectNear(c.hpr, Vec3(0.25 - 1.5, -3.0, 0.4));  // pitch well past -pi/2, roll kept
    expectNear(c.pos, Vec3());                       // no speed, no motion
}
