// The clear and light passes on a real (off-screen Mesa) GL context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "offscreen/OffscreenGL.h"
#include "render/Channel.h"
#include "render/ClearBuffers.h"
#include "render/MyLight.h"

using Rgba = OffscreenGL::Rgba;

// At global scope so that gtest finds it for OffscreenGL::Rgba.
static std::ostream& operator<<(std::ostream& os, const Rgba& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

namespace {

// Writes depth 0.5 (z = 0 after the identity transforms) over the whole view.
void fillDepthHalfway() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glColor3d(0, 0, 0);
    glBegin(GL_QUADS);
    glVertex3d(-1, -1, 0);
    glVertex3d(1, -1, 0);
    glVertex3d(1, 1, 0);
    glVertex3d(-1, 1, 0);
    glEnd();
}

float depthAt(int x, int y) {
    float d = -1;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    return d;
}

class RenderPassGL : public ::testing::Test {
  protected:
    OffscreenGL gl{32, 24};
};

TEST_F(RenderPassGL, ClearsToTheBackgroundColourWithAlphaZero) {
    ClearBuffers clear;
    EXPECT_EQ(clear.colour, (Vec<float, 4>(0, 0, 0, 0)));

    clear.colour = Vec<float, 4>(0.5f, 0.7f, 0.9f, 0.0f);  // the program's start-up colour
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    clear.clear();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 23}, std::pair{16, 12}})
        EXPECT_EQ(gl.pixelRgba(x, y), (Rgba{128, 178, 230, 0})) << x << "," << y;
}

TEST_F(RenderPassGL, ClearsDepthToo) {
    ClearBuffers clear;
    fillDepthHalfway();
    ASSERT_NEAR(depthAt(5, 5), 0.5f, 1e-3);
    clear.clear();
    EXPECT_EQ(depthAt(5, 5), 1.0f);
}

TEST_F(RenderPassGL, SetColourResetsAlpha) {
    ClearBuffers clear;
    clear.colour = Vec<float, 4>(0.1f, 0.2f, 0.3f, 0.8f);
    clear.setColour(Vec<float, 3>(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(clear.colour, (Vec<float, 4>(1, 0, 0, 0)));
    clear.clear();
    EXPECT_EQ(gl.pixelRgba(3, 3), (Rgba{255, 0, 0, 0}));
}

TEST_F(RenderPassGL, LightPassTurnsOnLightZeroOnly) {
    glDisable(GL_LIGHT0);
    MyLight().apply();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    // Lighting itself stays the drawing's choice, and no other light is lit.
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
}

// The passes wired to the channel as the program does it: a frame clears to
// the background and leaves light 0 on for the scene pass.
struct SceneProbe : sigslot::has_slots<sigslot::multi_threaded_local> {
    bool lightOn = false;
    void look() { lightOn = glIsEnabled(GL_LIGHT0); }
};

TEST_F(RenderPassGL, AFrameThroughTheChannel) {
    Channel channel;
    ClearBuffers clear;
    MyLight light;
    SceneProbe scene;
    channel.clearPass.connect(&clear, &ClearBuffers::clear);
    channel.lightPass.connect(&light, &MyLight::apply);
    channel.scenePass.connect(&scene, &SceneProbe::look);
    clear.colour = Vec<float, 4>(0.5f, 0.7f, 0.9f, 0.0f);

    glDisable(GL_LIGHT0);
    channel.run();
    EXPECT_TRUE(scene.lightOn);
    EXPECT_EQ(gl.pixelRgba(10, 10), (Rgba{128, 178, 230, 0}));
}

}  // namespace
