/*
 * Builds a 256-entry ARGB palette and maps RGBA pixels to indices in it. Up to kExact distinct
 * input colours come first and are matched exactly. A colour cube with kLevels steps per channel
 * follows, and the remaining entries are white. For every channel, Bayer threshold and byte value,
 * the constructor precomputes that value's share of the cube index. map then dithers a pixel with
 * three table reads and a sum.
 */
#include "export/GifPalette.h"

#include <algorithm>
#include <cmath>

namespace {

// The classic 8 x 8 Bayer matrix: thresholds 0..63, each once.
constexpr std::uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

std::uint8_t levelValue(int level, int levels) {
    // Spreads the levels evenly over 0..255, and needs at least two levels. With 6 levels, level 2
    // is lround(102.0) = 102.
    return static_cast<std::uint8_t>(std::lround(level * 255.0 / (levels - 1)));
}

}  // namespace

GifPalette::GifPalette(const std::vector<Rgb>& exact) {
    // Duplicates are dropped, keeping the order of first appearance. Distinct colours past kExact
    // are not kept and get dithered like any other.
    for (const Rgb& c : exact)
        if (int(exact_.size()) < kExact &&
            std::find(exact_.begin(), exact_.end(), c) == exact_.end())
            exact_.push_back(c);
    const auto pack = [](int r, int g, int b) {
        return 0xff000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
    };
    // The exact colours first, then the cube; an entry left over is white.
    for (std::size_t i = 0; i < exact_.size(); ++i)
        argb_[i] = pack(exact_[i].r, exact_[i].g, exact_[i].b);
    const int first = static_cast<int>(exact_.size());
    for (int r = 0; r < kLevels[0]; ++r)
        for (int g = 0; g < kLevels[1]; ++g)
            for (int b = 0; b < kLevels[2]; ++b)
                argb_[first + (r * kLevels[1] + g) * kLevels[2] + b] =
                    pack(levelValue(r, kLevels[0]), levelValue(g, kLevels[1]),
                         levelValue(b, kLevels[2]));
    for (int i = first + kLevels[0] * kLevels[1] * kLevels[2]; i < 256; ++i)
        argb_[i] = pack(255, 255, 255);

    // A value between two levels goes up where the threshold lies below its
    // fraction of the step: on average the levels mix to the value. A value
    // on a level stays there.
    const int weight[3] = {kLevels[1] * kLevels[2], kLevels[2], 1};
    for (int c = 0; c < 3; ++c)
        for (int t = 0; t < 64; ++t)
            for (int v = 0; v < 256; ++v) {
                // With 6 levels and v = 128, scaled is 2.5098, so the base level is 2. The value
                // goes up to 3 when (t + 0.5) / 64 < 0.5098, which holds for t = 0..32: 33 of the
                // 64 thresholds.
                const double scaled = v * (kLevels[c] - 1) / 255.0;
                int level = static_cast<int>(std::floor(scaled));
                if (scaled - level > (t + 0.5) / 64.0) ++level;
                // This keeps the index inside the cube; at v = 255 scaled is exactly the top level
                // with no fraction left.
                level = std::min(level, kLevels[c] - 1);
                // Only red carries the offset, so the three parts sum to first + (r * L1 + g) * L2
                // + b, the cube's own layout.
                part_[c][t][v] =
                    static_cast<std::uint8_t>(level * weight[c] + (c == 0 ? first : 0));
            }
}

void GifPalette::map(const std::uint8_t* rgba, int width, int height, std::uint8_t* out,
                     int stride) const {
    for (int y = 0; y < height; ++y) {
        // Output row y reads input row height - 1 - y, so bottom-up input comes out top-down.
        // Alpha is ignored.
        const std::uint8_t* in = rgba + std::size_t(height - 1 - y) * width * 4;
        std::uint8_t* row = out + std::size_t(y) * stride;
        const std::uint8_t* bayer = kBayer[y & 7];
        for (int x = 0; x < width; ++x, in += 4) {
            const Rgb c{in[0], in[1], in[2]};
            int index = -1;
            // The exact colours are distinct, so at most one of them matches.
            for (std::size_t i = 0; i < exact_.size(); ++i)
                if (exact_[i] == c) index = static_cast<int>(i);
            if (index < 0) {
                // The threshold comes from the 8 x 8 tile at (x mod 8, y mod 8).
                const int t = bayer[x & 7];
                index = part_[0][t][c.r] + part_[1][t][c.g] + part_[2][t][c.b];
            }
            row[x] = static_cast<std::uint8_t>(index);
        }
    }
}
