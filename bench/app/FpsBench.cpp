// Frames per second of the whole program under the X display it is given:
// the real assembly, windows and frame loop, counting the OpenGL view's
// drawFrame. Each benchmark sets a point count and the shown layers through
// the palette, as a user would, grows the pattern to full size at once (a
// full pattern is the steady state; growing it frame by frame would take
// minutes at 99999 points) and then times single passes of the frame loop
// that draw a frame. Default settings otherwise. Run by bench/fps.sh under a
// private Xvfb.
//
// The heap is set up as the program's entry point sets it up; with
// --default_heap it is left as the C library starts it, for comparison (a
// separate run: the setting cannot be undone within a process). With
// --immediate the pattern is drawn in immediate mode instead of from vertex
// arrays, as the program drew it before.
#include <FL/Fl_Button.H>
#include <FL/Fl_Value_Input.H>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "app/HeapTrim.h"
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

// Which of the three layers are shown.
enum Layers { allLayers, pointsOnly, polygonsOnly };

void showLayers(Layers layers) {
    ControlPalette& p = program->palette;
    const auto set = [](Fl_Button* button, bool on) {
        button->value(on);
        button->do_callback();
    };
    set(p.showPointsButton, layers != polygonsOnly);
    set(p.showLinesButton, layers == allLayers);
    set(p.showPolygonsButton, layers != pointsOnly);
}

// Resident memory of the process, in MiB (Linux; 0 elsewhere).
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// range(0): point count.
void BM_FullPatternFrame(benchmark::State& state, Layers layers) {
    ControlPalette& p = program->palette;
    p.pointCountInput->value(static_cast<double>(state.range(0)));
    p.pointCountInput->do_callback();
    showLayers(layers);
    FibPointSet& points = program->surface.points;
    points.advance(points.count());
    program->surface.rebuildFamilies();
    for (int i = 0; i < 5; ++i) drawOneFrame();  // warm caches and the driver

    for (auto _ : state) drawOneFrame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["rss_MiB"] = residentMiB();
    showLayers(allLayers);
}
// Frames at 99999 points take a tenth of a second or more: 8 s gives tens.
void timing(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(8.0);
}
BENCHMARK_CAPTURE(BM_FullPatternFrame, allLayers, allLayers)->Arg(4181)->Arg(99999)->Apply(timing);
BENCHMARK_CAPTURE(BM_FullPatternFrame, pointsOnly, pointsOnly)->Arg(99999)->Apply(timing);
BENCHMARK_CAPTURE(BM_FullPatternFrame, polygonsOnly, polygonsOnly)->Arg(99999)->Apply(timing);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bool defaultHeap = false, immediate = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--default_heap") == 0) {
            defaultHeap = true;
        } else if (std::strcmp(argv[i], "--immediate") == 0) {
            immediate = true;
        } else {
            std::fprintf(stderr, "fps_bench: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (!defaultHeap) raiseHeapTrimThreshold();
    benchmark::AddCustomContext("heap", defaultHeap ? "default" : "as the program sets it");
    benchmark::AddCustomContext("drawing", immediate ? "immediate mode" : "vertex arrays");
    Quillow::chooseVisual();
    auto quillow = std::make_unique<Quillow>();
    program = quillow.get();
    if (immediate) program->surface.drawing = FibSurface::Drawing::immediate;
    program->glView->drawFrame.connect(&counter, &FrameCounter::count);
    program->showWindows();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
