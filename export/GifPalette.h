// The one palette every frame of a GIF shares, and the ordered dithering
// onto it. A GIF has 256 colours; a growing pattern shows colours no first
// frame can predict (the flow drifts, the light shades), so the palette is
// fixed: the colours the whole video is known to hold exactly (the
// background) and a 6 x 7 x 6 cube of the rest (more steps of green, which
// the eye tells best). Each pixel not one of the exact colours is dithered
// onto the cube with an 8 x 8 Bayer matrix: the same pattern in every frame,
// so a still area stays still (error diffusion would make it crawl).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class GifPalette {
  public:
    struct Rgb {
        std::uint8_t r, g, b;
        bool operator==(const Rgb&) const = default;
    };

    // exact: at most kExact colours kept as they are (more are ignored).
    explicit GifPalette(const std::vector<Rgb>& exact);

    // 256 entries, 0xAARRGGBB (opaque), as FFmpeg's PAL8 frames hold them.
    const std::array<std::uint32_t, 256>& argb() const { return argb_; }

    // One frame: rgba has rows bottom to top (as GL reads them); out gets
    // palette indices, rows top to bottom, `stride` bytes apart.
    void map(const std::uint8_t* rgba, int width, int height, std::uint8_t* out, int stride) const;

    static constexpr int kExact = 4;
    static constexpr int kLevels[3] = {6, 7, 6};

  private:
    std::array<std::uint32_t, 256> argb_{};
    std::vector<Rgb> exact_;
    // For each Bayer threshold and byte value, the cube index's part from
    // each channel (red, green, blue), the exact colours' entries included.
    std::array<std::array<std::array<std::uint8_t, 256>, 64>, 3> part_{};
};
