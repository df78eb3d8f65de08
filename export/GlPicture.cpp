#include "export/GlPicture.h"

#include <GL/gl.h>

#include <cstring>

#include "export/ExportScene.h"
#include "offscreen/OffscreenGL.h"
#include "render/ClearBuffers.h"
#include "render/MyLight.h"
#include "view/Cam3d.h"

GlPicture::GlPicture(const ExportScene& scene, int width, int height, int samples)
    : width_(width), height_(height) {
    OffscreenGL gl(width, height, samples);
    // What the view's draw sets before the channel runs.
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    // The channel's passes in their order: clear, projection, view, light,
    // scene (the growth was done when the scene was made).
    ClearBuffers clear;
    clear.setColour(scene.background());
    clear.clear();
    Cam3d camera;
    camera.setCoord(scene.view());
    camera.applyProjection();
    camera.applyView();
    MyLight light;
    light.apply();
    scene.surface().drawPrimitives();

    const std::vector<std::uint8_t> rgba = gl.readPixels();  // bottom row first
    rgb_.resize(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = &rgba[std::size_t(height - 1 - y) * width * 4];
        std::uint8_t* out = &rgb_[std::size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
    }
}
