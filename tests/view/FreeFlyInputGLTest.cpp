/*
 * Tests a free-flight input translator inside a real off-screen context, because the input reads
 * the viewport from GL. Mouse events go to the input, whose motion output feeds a spy and also
 * sets the flyer's motion. Stepping the flyer then emits views that the spy records too. The
 * expected values show that a motion command carries forward acceleration in pos[1] and turning
 * rates in hpr[0] and hpr[1].
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "offscreen/OffscreenGL.h"
#include "tests/view/ExpectNear.h"
#include "view/Angles.h"
#include "view/FreeFly.h"
#include "view/FreeFlyInput.h"

namespace {

struct Spy : sigslot::has_slots<sigslot::multi_threaded_local> {
    void onMotion(const Coord& c) { motions.push_back(c); }
    void onView(const Coord& c) { views.push_back(c); }
    std::vector<Coord> motions;
    std::vector<Coord> views;
};

// The input reads the viewport from a real context, as it would inside the
// view's window.
class FreeFlyInputGL : public ::testing::Test {
  protected:
    // The 200x100 viewport is set before any event arrives, which puts the centre at 100,50.
    FreeFlyInputGL() {
        glViewport(0, 0, 200, 100);
        input.motionOut.connect(&spy, &Spy::onMotion);
        // Two slots share one signal. The spy records every command while the flyer acts on it, so
        // a test can check both the command and its effect.
        input.motionOut.connect(&fly, &FreeFly::setMotion);
        fly.viewOut.connect(&spy, &Spy::onView);
    }
    const Coord& lastMotion() { return spy.motions.back(); }
    // One frame of flight from the last view, dt seconds after the previous.
    const Coord& step(float dt) {
        FrameRef f;
        f.dt = dt;
        // The first step starts from the zero frame. Later steps continue from the last emitted
        // view, as it would be fed back in use.
        fly.step(spy.views.empty() ? Coord() : spy.views.back(), f);
        return spy.views.back();
    }
    OffscreenGL gl{64, 64};
    Spy spy;
    FreeFlyInput input;
    FreeFly fly;
};

}  // namespace

TEST_F(FreeFlyInputGL, ButtonsSetTheAccelerationAndLeftWins) {
    const struct {
        int button;
        bool pressed;
        double accel;
    } events[] = {
        {3, true, -0.1},  {1, true, 0.1},  {0, false, 0.1},  // both held: forwards
        {1, false, -0.1}, {2, true, -0.1}, {3, false, 0.0}, {2, false, 0.0},
    };
    // The rows run in order on one input. Right alone brakes at -0.1, and left overrides it while
    // both are held. A middle press changes nothing, and the acceleration returns to zero only
    // once both buttons are released.
    for (const auto& e : events) {
        SCOPED_TRACE(testing::Message() << e.button << (e.pressed ? " press" : " release"));
        const std::size_t before = spy.motions.size();
        input.handleMouse(e.button, e.pressed, 100, 50);
        ASSERT_EQ(spy.motions.size(), before + 1);
        expectNear(lastMotion().pos, Vec3(0, e.accel, 0));
    }
}

TEST_F(FreeFlyInputGL, BothButtonsFlyForwards) {
    input.handleMouse(1, true, 100, 50);
    input.handleMouse(3, true, 100, 50);
    step(0.5f);
    const Coord& c = step(0.5f);
    // In the first half-second the speed becomes 0.1*0.5 = 0.05 and the flyer moves 0.05. In the
    // second the speed becomes 0.1, which brings the position to 0.15.
    expectNear(c.pos, Vec3(0, 0.05 + 0.1, 0));  // along the zero frame's +y
}

TEST_F(FreeFlyInputGL, PointerOffsetFromTheViewportCentreSteers) {
    const struct {
        int vx, vy, x, y;
        double heading, pitch;
    } cases[] = {
        {0, 0, 100, 50, 0, 0},       // centre: no turning
        {10, 20, 110, 70, 0, 0},     // centre of an offset viewport
        {0, 0, 150, 25, 0.5, -0.5},  // right and above
        {0, 0, 0, 100, -1, 1},       // left edge, bottom edge
        {0, 0, 200, 0, 1, -1},
    };
    // The rates are the pointer's offset from the viewport centre divided by half the viewport's
    // size. For example, 150,25 is 50 right of 100 and 25 above 50, which gives 0.5 and -0.5. The
    // centre is taken from the viewport's origin plus half its size, so 110,70 is the centre of
    // the viewport at 10,20.
    input.handleMouse(2, true, 0, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        glViewport(c.vx, c.vy, 200, 100);
        input.handleMouse(0, false, c.x, c.y);
        expectNear(lastMotion().hpr, Vec3(c.heading, c.pitch, 0), 1e-7);
    }
    // Right of centre lowers the heading (turns right), below lowers pitch.
    glViewport(0, 0, 200, 100);
    input.handleMouse(0, false, 150, 75);
    // After one second with the pointer at 150,75, heading and pitch each drop by 0.5, because the
    // flyer subtracts the rates.
    const Coord& turned = step(1.0f);
    EXPECT_NEAR(turned.hpr[0], -0.5, 1e-7);
    EXPECT_NEAR(turned.hpr[1], -0.5, 1e-7);
}

TEST_F(FreeFlyInputGL, BareMotionStopsTurningAndAcceleratingButNotTheSpeed) {
    input.handleMouse(1, true, 150, 50);
    step(0.5f);  // speed 0.05, heading -0.25
    input.handleMouse(1, false, 150, 50);
    input.handleMouse(0, false, 180, 90);
    // A motion with no button held sends a zero command, even with the pointer off-centre.
    expectNear(lastMotion().pos, Vec3());
    expectNear(lastMotion().hpr, Vec3());
    const Coord a = spy.views.back();
    const Coord& b = step(0.5f);
    expectNear(b.hpr, a.hpr);
    // The 0.05 speed reached earlier keeps carrying the viewer along its unchanged line of sight,
    // 0.05 per step.
    expectNear(b.pos - a.pos, hprDirection(a.hpr) * 0.05, 1e-9);
    const Coord c = step(0.5f);
    // views[1] is frame b, so this again measures a single step's displacement, and the speed has
    // not decayed.
    expectNear(c.pos - spy.views[1].pos, hprDirection(a.hpr) * 0.05, 1e-9);
}

TEST_F(FreeFlyInputGL, EmptyViewportGivesNoTurning) {
    // Whether the width, the height or both are zero, turning stays zero while the left press
    // still sets the 0.1 acceleration. Each pass releases the button, so the next pass starts with
    // nothing held.
    for (const auto& [w, h] : {std::pair{0, 100}, std::pair{200, 0}, std::pair{0, 0}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        glViewport(0, 0, w, h);
        input.handleMouse(1, true, 7, 9);
        expectNear(lastMotion().hpr, Vec3());
        expectNear(lastMotion().pos, Vec3(0, 0.1, 0));
        input.handleMouse(1, false, 7, 9);
    }
}
