// Frames per second of the whole program under the X display it is given:
// the real assembly, windows and frame loop, counting the OpenGL view's
// drawFrame. Each benchmark sets a point count through the palette, as a
// user would, grows the pattern to full size at once (a full pattern is the
// steady state; growing it frame by frame would take minutes at 99999
// points) and then times single passes of the frame loop that draw a frame.
// Default settings otherwise. Run by bench/fps.sh under a private Xvfb.
#include <FL/Fl_Value_Input.H>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "app/Quillow.h"
#include "sigslot/sigslot.h"

namespace {

class FrameCounter : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    void count() { ++frames; }
    int frames = 0;
};

Quillow* program = nullptr;
FrameCounter counter;

// Loop passes until one more frame has been drawn.
void drawOneFrame() {
    const int target = counter.frames + 1;
    while (counter.frames < target) program->loopOnce();
}

void BM_FullPatternFrame(benchmark::State& state) {
    ControlPalette& p = program->palette;
    p.pointCountInput->value(static_cast<double>(state.range(0)));
    p.pointCountInput->do_callback();
    FibPointSet& points = program->surface.points;
    points.advance(points.count());
    program->surface.rebuildFamilies();
    for (int i = 0; i < 5; ++i) drawOneFrame();  // warm caches and the driver

    for (auto _ : state) drawOneFrame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_FullPatternFrame)
    ->Arg(4181)
    ->Arg(99999)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(8.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Quillow::chooseVisual();
    auto quillow = std::make_unique<Quillow>();
    program = quillow.get();
    program->glView->drawFrame.connect(&counter, &FrameCounter::count);
    program->showWindows();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
