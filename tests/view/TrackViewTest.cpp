#include <gtest/gtest.h>

#include <cmath>

#include "tests/view/ExpectNear.h"
#include "view/Angles.h"
#include "view/TrackView.h"

namespace {

constexpr double kPitchLimit = 1.5707806188316287;

// Feeds each emitted frame back in, as the view synchroniser does.
struct Loop : sigslot::has_slots<sigslot::multi_threaded_local> {
    explicit Loop(const Coord& start) : frame(start) { tv.viewOut.connect(this, &Loop::onView); }
    void onView(const Coord& c) {
        frame = c;
        ++emitted;
    }
    const Coord& step(int n = 1) {
        for (int i = 0; i < n; ++i) tv.step(frame, record);
        return frame;
    }
    TrackView tv;
    Coord frame;
    FrameRef record;
    int emitted = 0;
};

Coord at(const Vec3& pos, const Vec3& hpr = Vec3()) {
    Coord c;
    c.pos = pos;
    c.hpr = hpr;
    return c;
}

// A viewer 3 units from the origin on the -y side, looking at it.
const Coord kSide = at(Vec3(0, -3, 0));

DragEvent opening() {
    DragEvent e;
    e.start = true;
    return e;
}
DragEvent closing() {
    DragEvent e;
    e.end = true;
    return e;
}
// A motion by (dx, dy) pixels from an arbitrary previous position.
DragEvent motion(int dx, int dy) {
    DragEvent e;
    e.xp = e.xi = 300;
    e.yp = e.yi = 200;
    e.x = e.xp + dx;
    e.y = e.yp + dy;
    return e;
}

}  // namespace

TEST(TrackView, WithoutDragsTheViewStaysAndLooksAtTheCentre) {
    for (const Vec3& pos : {Vec3(0, -3, 0), Vec3(1, 2, 0.5), Vec3(-2, 0.3, -1)}) {
        SCOPED_TRACE(testing::Message() << pos[0] << "," << pos[1] << "," << pos[2]);
        Loop loop(at(pos, Vec3(2.0, -0.4, 0.3)));  // incoming angles are not used
        const Coord first = loop.step();
        expectNear(first.pos, pos, 1e-12);
        expectNear(hprDirection(first.hpr), -pos / length(pos), 1e-12);
        const Coord later = loop.step(50);
        expectNear(later.pos, pos, 1e-12);
        expectNear(later.hpr, first.hpr, 1e-12);
        EXPECT_EQ(loop.emitted, 51);
    }
}

TEST(TrackView, StartUpViewSitsAtTheLowerPitchLimitAndDownwardOrbitIsStopped) {
    Loop loop(kStartView);
    const Coord first = loop.step();
    EXPECT_NEAR(first.hpr[0], 0.0, 1e-15);
    EXPECT_EQ(first.hpr[1], -kPitchLimit);
    EXPECT_EQ(first.hpr[2], 0.0);
    // Three units above the origin, looking almost straight down, +y up.
    expectNear(first.pos, Vec3(0, 0, 3), 1e-4);
    EXPECT_LT(first.pos[1], 0.0);

    loop.tv.orbit(opening());
    loop.tv.orbit(motion(0, 200));  // downwards: further below the limit
    const Coord after = loop.step(30);
    expectNear(after.pos, first.pos, 1e-12);
    expectNear(after.hpr, first.hpr, 1e-12);
}

TEST(TrackView, LongUpwardOrbitSwingsUnderTheCentreAndStopsShortOfThePole) {
    Loop loop(at(Vec3(0, 0, 3)));
    loop.step();
    loop.tv.orbit(opening());
    for (int i = 0; i < 400; ++i) {
        loop.tv.orbit(motion(0, -50));
        const Coord& c = loop.step();
        // No flip over a pole: the heading stays put and the viewer stays on
        // the -y side of the centre, at the same distance.
        ASSERT_NEAR(c.hpr[0], 0.0, 1e-9) << "step " << i;
        ASSERT_LE(c.hpr[1], kPitchLimit) << "step " << i;
        ASSERT_LE(c.pos[1], 1e-12) << "step " << i;
        ASSERT_NEAR(length(c.pos), 3.0, 1e-9) << "step " << i;
    }
    EXPECT_EQ(loop.frame.hpr[1], kPitchLimit);
    expectNear(loop.frame.pos, Vec3(0, 0, -3), 1e-4);  // below, looking up
}

TEST(TrackView, ZoomingInStopsAtTheMinimumDistance) {
    Loop loop(kSide);
    loop.tv.zoom(opening());
    double previous = 3.0;
    for (int i = 0; i < 300; ++i) {
        loop.tv.zoom(motion(0, 100));  // downwards: closer
        const double dist = length(loop.step().pos);
        ASSERT_LE(dist, previous) << "step " << i;
        ASSERT_GE(dist, 0.1) << "step " << i;
        previous = dist;
    }
    EXPECT_DOUBLE_EQ(previous, 0.1);
    expectNear(hprDirection(loop.frame.hpr), Vec3(0, 1, 0), 1e-12);
}

TEST(TrackView, ReleasingTheLeftButtonStopsTheOrbitAtTheNextStep) {
    Loop loop(kSide);
    loop.tv.orbit(opening());
    loop.tv.orbit(motion(30, -20));
    const double h1 = loop.step().hpr[0];
    const double h2 = loop.step().hpr[0];
    EXPECT_LT(h2, h1);  // still turning
    loop.tv.orbit(closing());
    const Coord stopped = loop.step();
    EXPECT_NEAR(stopped.hpr[0], h2, 1e-12);
    expectNear(loop.step(10).hpr, stopped.hpr, 1e-12);
}

TEST(TrackView, MiddleReleaseLeavesThePanGliding) {
    Loop loop(kSide);
    loop.tv.pan(opening());
    loop.tv.pan(motion(40, 0));
    const double x1 = loop.step().pos[0];
    loop.tv.pan(closing());
    const double x2 = loop.step().pos[0];
    const double x3 = loop.step().pos[0];
    EXPECT_LT(x1, 0.0);
    EXPECT_NEAR((x3 - x2) / (x2 - x1), 0.8, 1e-9);
    EXPECT_NEAR(x2 - x1, 0.8 * x1, 1e-12);
}

TEST(TrackView, RollIsAlwaysZero) {
    Loop loop(at(Vec3(0.5, -2, 1), Vec3(0.3, 0.2, 0.9)));
    EXPECT_EQ(loop.step().hpr[2], 0.0);
    loop.tv.orbit(opening());
    loop.tv.orbit(motion(25, 35));
    for (int i = 0; i < 5; ++i) {
        loop.frame.hpr[2] = 1.2;
        EXPECT_EQ(loop.step().hpr[2], 0.0);
    }
}

// Each velocity left alone moves the view by its whole value: v radians for
// an orbit, v times the distance for a pan, (4/3) z in the log of the
// distance for a zoom.
TEST(TrackView, TotalMotionOfAVelocityLeftAlone) {
    const double zoomed = 3.0 * std::exp(4.0 / 3.0 * 0.12);
    const struct {
        const char* name;
        void (TrackView::*slot)(const DragEvent&);
        int dx, dy;
        Vec3 hpr, pos;
    } cases[] = {
        {"orbit right", &TrackView::orbit, 100, 0, Vec3(-0.1, 0, 0),
         -3.0 * hprDirection(Vec3(-0.1, 0, 0))},
        {"orbit down", &TrackView::orbit, 0, 60, Vec3(0, -0.06, 0),
         -3.0 * hprDirection(Vec3(0, -0.06, 0))},
        {"pan right", &TrackView::pan, 50, 0, Vec3(), Vec3(-0.15, -3, 0)},
        {"pan down", &TrackView::pan, 0, 40, Vec3(), Vec3(0, -3, 0.12)},
        {"zoom up", &TrackView::zoom, 0, -30, Vec3(), Vec3(0, -zoomed, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loop loop(kSide);
        (loop.tv.*c.slot)(opening());
        (loop.tv.*c.slot)(motion(c.dx, c.dy));
        const Coord end = loop.step(300);
        expectNear(end.hpr, c.hpr, 1e-12);
        expectNear(end.pos, c.pos, 1e-12);
    }
}

TEST(TrackView, ViewerOnTheCentreKeepsItsDirectionAtTheMinimumDistance) {
    Loop loop(at(Vec3(), Vec3(0.5, 0.25, 0)));
    const Coord c = loop.step();
    expectNear(c.hpr, Vec3(0.5, 0.25, 0), 1e-12);
    expectNear(c.pos, -0.1 * hprDirection(c.hpr), 1e-12);
    expectNear(loop.step(5).pos, c.pos, 1e-12);
}
