/*
 * Connects four of the Channel's passes to owned pass objects once; each draw() then sets the
 * viewport and depth test, lends the scene and runs the channel.
 */
#include "render/StillFrame.h"

#include <GL/gl.h>

StillFrame::StillFrame(const Vec<float, 3>& background, const Coord& view) {
    clear_.setColour(background);
    camera_.setCoord(view);
    // The passes the viewer connects, each to the same kind of object.
    channel_.clearPass.connect(&clear_, &ClearBuffers::clear);
    channel_.projectionPass.connect(&camera_, &Cam3d::applyProjection);
    channel_.viewPass.connect(&camera_, &Cam3d::applyView);
    channel_.lightPass.connect(&light_, &MyLight::apply);
    channel_.scenePass.connect(&scene_, &ScenePass::draw);
}

void StillFrame::draw(int width, int height, const std::function<void()>& scene) {
    begin(width, height);
    scene_.scene = &scene;
    channel_.run();
    // Reset after the run, so the pointer to the caller's function is never kept past this call.
    scene_.scene = nullptr;
}

void StillFrame::begin(int width, int height) {
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
}
