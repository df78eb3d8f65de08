/*
 * Tests a view synchroniser wired in a loop with a navigator multiplexer. On each tick the
 * synchroniser advances the multiplexer, which offers the current view to the selected navigator.
 * Any view relayed back updates the synchroniser and is passed on to the camera spy. The tests
 * cover a navigator that never answers, routing in every mode, and carrying a trackball's last
 * frame over into free flight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/view/ExpectNear.h"
#include "view/Angles.h"
#include "view/FreeFly.h"
#include "view/SyncView.h"
#include "view/SyncViewMUX.h"
#include "view/TrackView.h"

namespace {

// Stands in for the camera and for navigators that listen without answering.
struct Spy : sigslot::has_slots<sigslot::multi_threaded_local> {
    void onView(const Coord& c) { views.push_back(c); }
    // In this role the spy acts as a navigator: onStep records the view it is offered and never
    // answers.
    void onStep(const Coord& c, const FrameRef&) { steps.push_back(c); }
    std::vector<Coord> views;
    std::vector<Coord> steps;
};

Coord at(const Vec3& pos, const Vec3& hpr = Vec3()) {
    Coord c;
    c.pos = pos;
    c.hpr = hpr;
    return c;
}

void expectSame(const Coord& a, const Coord& b) {
    // Exact equality is used, because routing passes frames through without arithmetic.
    EXPECT_EQ(a.pos, b.pos);
    EXPECT_EQ(a.hpr, b.hpr);
}

// The synchroniser and multiplexer wired to each other, with a camera spy.
class SyncTest : public ::testing::Test {
  protected:
    SyncTest() {
        sync.advance.connect(&mux, &SyncViewMUX::step);
        mux.viewOut.connect(&sync, &SyncView::update);
        sync.viewChanged.connect(&camera, &Spy::onView);
    }
    Spy camera;
    SyncView sync;
    SyncViewMUX mux;
    FrameRef frame;
};

}  // namespace

TEST_F(SyncTest, SilentNavigatorLeavesViewAndCameraUnchanged) {
    Spy silent;
    mux.out1.connect(&silent, &Spy::onStep);
    const Coord start = at(Vec3(1, 2, 3), Vec3(0.1, 0.2, 0.3));
    sync.setCoord(start);
    // After two ticks with no answer, the camera has heard nothing, and the second tick still
    // offers the unchanged start frame.
    sync.onTick(frame);
    sync.onTick(frame);
    EXPECT_TRUE(camera.views.empty());
    ASSERT_EQ(silent.steps.size(), 2u);
    expectSame(silent.steps[1], start);
}

TEST_F(SyncTest, RelayReachesTheCameraAndTheNextTickWhateverTheMode) {
    Spy outs[4];
    mux.out1.connect(&outs[0], &Spy::onStep);
    mux.out2.connect(&outs[1], &Spy::onStep);
    mux.out3.connect(&outs[2], &Spy::onStep);
    mux.out4.connect(&outs[3], &Spy::onStep);
    void (SyncViewMUX::*const selects[4])() = {&SyncViewMUX::select1, &SyncViewMUX::select2,
                                               &SyncViewMUX::select3, &SyncViewMUX::select4};
    for (int selected = 0; selected < 4; ++selected) {
        SCOPED_TRACE(selected + 1);
        (mux.*selects[selected])();
        for (int other = 0; other < 4; ++other) {
            const Coord c = at(Vec3(selected, other, 1), Vec3(0, 0, other));
            // Whatever the mode, the relayed view reaches the camera at once. The next tick then
            // offers it to the selected output alone.
            mux.relay(c);  // as if navigator `other` answered
            ASSERT_FALSE(camera.views.empty());
            expectSame(camera.views.back(), c);
            sync.onTick(frame);
            // Only the selected navigator is offered the new view.
            for (int k = 0; k < 4; ++k) {
                const bool expected = k == selected;
                EXPECT_EQ(outs[k].steps.size(), expected ? 1u : 0u) << "output " << k + 1;
                if (expected) expectSame(outs[k].steps.back(), c);
                // Clearing after each check keeps every tick's count at either 0 or 1.
                outs[k].steps.clear();
            }
        }
    }
}

TEST_F(SyncTest, ModeTwoContinuesFromTheTrackballsLastFrame) {
    TrackView track;
    FreeFly fly;
    Spy trackOut;
    mux.out1.connect(&track, &TrackView::step);
    mux.out2.connect(&fly, &FreeFly::step);
    track.viewOut.connect(&mux, &SyncViewMUX::relay);
    track.viewOut.connect(&trackOut, &Spy::onView);
    fly.viewOut.connect(&mux, &SyncViewMUX::relay);

    sync.setCoord(kStartView);
    DragEvent e;
    e.start = true;
    track.orbit(e);
    e.start = false;
    e.x = 40;  // turn the orbit so the last frame is not the start-up one
    e.y = -30;
    track.orbit(e);
    // Each tick in mode 1 steps the trackball, which answers through relay. The camera's last view
    // is therefore the trackball's fifth frame.
    for (int i = 0; i < 5; ++i) sync.onTick(frame);
    ASSERT_EQ(trackOut.views.size(), 5u);
    const Coord last = trackOut.views.back();
    expectSame(camera.views.back(), last);

    Coord forward;
    forward.pos = Vec3(0, 0.1, 0);
    fly.setMotion(forward);
    // The forward acceleration of 0.1 is set before switching to mode 2. The next half-second tick
    // then steps only the flyer, starting from the trackball's last frame.
    mux.select2();
    frame.dt = 0.5f;
    sync.onTick(frame);
    EXPECT_EQ(trackOut.views.size(), 5u);  // the trackball is no longer stepped
    ASSERT_EQ(camera.views.size(), 6u);
    expectNear(camera.views.back().hpr, last.hpr);
    // The speed is 0.1 × 0.5 = 0.05, travelled along the inherited line of sight with the angles
    // kept.
    expectNear(camera.views.back().pos, last.pos + hprDirection(last.hpr) * 0.05);
}
