#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "offscreen/OffscreenGL.h"
#include "render/FrameClock.h"
#include "tests/view/ExpectNear.h"
#include "view/Angles.h"
#include "view/Cam3d.h"
#include "view/DragBox.h"
#include "view/FreeFly.h"
#include "view/FreeFlyInput.h"
#include "view/MouseMUX.h"
#include "view/SyncView.h"
#include "view/SyncViewMUX.h"
#include "view/TrackView.h"

namespace {

Vec3 eyePoint(const Vec3& world) {
    std::array<double, 16> m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    Vec3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = m[i] * world[0] + m[4 + i] * world[1] + m[8 + i] * world[2] + m[12 + i];
    return r;
}

// Clock, synchroniser, navigators, mouse routing and camera connected the
// way the program connects them, in a real context of the main view's size.
class ViewChainGL : public ::testing::Test {
  protected:
    ViewChainGL() {
        clock.ticked.connect(&sync, &SyncView::onTick);
        sync.viewChanged.connect(&cam, &Cam3d::setCoord);
        sync.advance.connect(&syncMux, &SyncViewMUX::step);
        syncMux.viewOut.connect(&sync, &SyncView::update);
        syncMux.out1.connect(&track, &TrackView::step);
        syncMux.out2.connect(&fly, &FreeFly::step);
        track.viewOut.connect(&syncMux, &SyncViewMUX::relay);
        fly.viewOut.connect(&syncMux, &SyncViewMUX::relay);
        flyInput.motionOut.connect(&fly, &FreeFly::setMotion);
        mouseMux.out1.connect(&drag, &DragBox::handleMouse);
        mouseMux.out2.connect(&flyInput, &FreeFlyInput::handleMouse);
        drag.LDrag.connect(&track, &TrackView::orbit);
        drag.MDrag.connect(&track, &TrackView::pan);
        drag.RDrag.connect(&track, &TrackView::zoom);
        sync.setCoord(kStartView);
    }
    void frame() {
        clock.tick();
        cam.applyProjection();
        cam.applyView();
    }
    OffscreenGL gl{1128, 666};
    Cam3d cam;
    FrameClock clock;
    SyncView sync;
    SyncViewMUX syncMux;
    FreeFly fly;
    FreeFlyInput flyInput;
    MouseMUX mouseMux;
    DragBox drag;
    TrackView track;
};

}  // namespace

TEST_F(ViewChainGL, FirstFrameLooksDownAtTheOriginFromAbove) {
    frame();
    expectNear(cam.getCoord().pos, Vec3(0, 0, 3), 1e-4);
    expectNear(eyePoint(Vec3(0, 0, 0)), Vec3(0, 0, -3), 1e-4);  // dead ahead
    const Vec3 up = eyePoint(Vec3(0, 1, 0)) - eyePoint(Vec3(0, 0, 0));
    expectNear(up, Vec3(0, 1, 0), 1e-4);  // world +y up on the screen
}

TEST_F(ViewChainGL, LeftDragTurnsTheCameraAroundTheCentre) {
    frame();
    mouseMux.handleMouse(1, true, 500, 300);
    mouseMux.handleMouse(0, false, 600, 300);  // 100 pixels right
    for (int i = 0; i < 200; ++i) frame();
    mouseMux.handleMouse(1, false, 600, 300);
    // 0.001 radian per pixel, about the vertical through the centre: the
    // origin stays dead ahead and world +y leans to the left on screen.
    EXPECT_NEAR(cam.getCoord().hpr[0], -0.1, 1e-6);
    expectNear(eyePoint(Vec3(0, 0, 0)), Vec3(0, 0, -3), 1e-4);
    const Vec3 y = eyePoint(Vec3(0, 1, 0)) - eyePoint(Vec3(0, 0, 0));
    expectNear(y, Vec3(-std::sin(0.1), std::cos(0.1), 0), 1e-4);
}
