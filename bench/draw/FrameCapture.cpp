// Records one FibSurface::draw of a full ring through the recording GL and
// writes it for the draw benchmark's reference loop.
// Usage: draw_frame_capture N SPHERE(0|1) ADAPTIVE(0|1) OUTPUT [LAYERS]
// LAYERS: shown layers, bit 0 points, 1 lines, 2 polygons (default 7, all).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "bench/draw/FrameStream.h"
#include "phyllotaxis/FibSurface.h"
#include "tests/support/RecordingGL.h"

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s N SPHERE ADAPTIVE OUTPUT [LAYERS]\n", argv[0]);
        return 2;
    }
    FibSurface s;
    growFullSurface(s, std::atoi(argv[1]), std::atoi(argv[2]) != 0, std::atoi(argv[3]) != 0);
    showLayers(s, argc == 6 ? std::atoi(argv[5]) : 7);
    s.drawing = FibSurface::Drawing::immediate;  // the stream the passes send
    RecordingGL::clear();
    s.draw();

    FrameStream frame;
    for (const RecordingGL::Call& c : RecordingGL::calls()) {
        const auto* name = std::find(std::begin(kGlOpNames), std::end(kGlOpNames), c.name);
        if (name == std::end(kGlOpNames)) {
            std::fprintf(stderr, "unknown GL call %.*s\n", int(c.name.size()), c.name.data());
            return 1;
        }
        frame.ops.push_back(static_cast<GlOp>(name - std::begin(kGlOpNames)));
        frame.args.insert(frame.args.end(), c.args.begin(), c.args.begin() + c.argCount);
    }
    return frame.save(argv[4]) ? 0 : 1;
}
