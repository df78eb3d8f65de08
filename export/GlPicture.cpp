#include "export/GlPicture.h"

#include <cstring>

#include "export/ExportScene.h"
#include "offscreen/OffscreenGL.h"
#include "render/StillFrame.h"

GlPicture::GlPicture(const ExportScene& scene, int width, int height, int samples)
    : width_(width), height_(height) {
    OffscreenGL gl(width, height, samples);
    // The growth was done when the scene was made: only the drawing is left.
    StillFrame(scene.background(), scene.view()).draw(width, height, [&] {
        scene.surface().drawPrimitives();
    });

    const std::vector<std::uint8_t> rgba = gl.readPixels();  // bottom row first
    rgb_.resize(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = &rgba[std::size_t(height - 1 - y) * width * 4];
        std::uint8_t* out = &rgb_[std::size_t(y) * width * 3];
        for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, in + 4 * x, 3);
    }
}
