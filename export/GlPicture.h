// The export's picture as the viewer draws it: one frame rendered by the
// viewer's own passes into an off-screen Mesa context.
#pragma once

#include <cstdint>
#include <vector>

class ExportScene;

class GlPicture {
  public:
    // Throws std::runtime_error where no off-screen context can be made.
    GlPicture(const ExportScene& scene, int width, int height, int samples);

    int width() const { return width_; }
    int height() const { return height_; }
    // RGB bytes, rows top to bottom.
    const std::vector<std::uint8_t>& rgb() const { return rgb_; }

  private:
    int width_, height_;
    std::vector<std::uint8_t> rgb_;
};
