// One video frame's cost, stage by stage, for each format: the drawing
// (llvmpipe here), the read-back of its pixels, the colour conversion
// (RGBA to YUV 4:2:0, to the GIF's palette, or to RGB) and the encoding.
// 1280x720 and 1920x1080, 4181 and 99999 points with points, lines and
// polygons, the pattern full from the first frame and growing on.
// Wall-clock milliseconds a frame, as counters beside each other; the
// benchmark's own time is the whole frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "export/ExportOptions.h"
#include "export/VideoExport.h"
#include "writers/AtomicFile.h"

namespace {

using Format = VideoSettings::Format;

void frames(benchmark::State& state, Format format, int width, int height, int points) {
    ExportOptions o;
    o.scene.pointCount = points;
    o.scene.growth = GrowthState{points, points, -0.5};  // full from the first frame
    o.width = width;
    o.height = height;
    o.video.emplace();
    o.video->format = format;
    o.video->gifDelay = 3;
    o.video->frames = 1000000;  // never reached: the file is discarded
    static const char* const kExtensions[] = {"mp4", "webm", "gif", "apng"};
    AtomicFile file("/tmp/quillow-video-bench-" + std::to_string(getpid()) + "." +
                    kExtensions[int(format)]);
    VideoExport video(o, file);
    video.step();  // the encoder's start, outside the figures
    const VideoExport::Times before = video.times();
    for (auto _ : state) video.step();
    const VideoExport::Times t = video.times();
    const double n = double(state.iterations()) / 1000.0;  // to ms a frame
    state.counters["render_ms"] = (t.render - before.render) / n;
    state.counters["readback_ms"] = (t.readBack - before.readBack) / n;
    state.counters["convert_ms"] = (t.convert - before.convert) / n;
    state.counters["encode_ms"] = (t.encode - before.encode) / n;
}

void registerAll() {
    const struct {
        Format format;
        const char* name;
    } formats[] = {
        {Format::Mp4, "MP4"}, {Format::Webm, "WebM"}, {Format::Gif, "GIF"}, {Format::Apng, "APNG"}};
    const int sizes[][2] = {{1280, 720}, {1920, 1080}};
    for (const int points : {4181, 99999})
        for (const auto& size : sizes)
            for (const auto& f : formats) {
                const std::string name = std::string(f.name) + "/" + std::to_string(size[0]) +
                                         "x" + std::to_string(size[1]) + "/" +
                                         std::to_string(points);
                benchmark::RegisterBenchmark(name.c_str(), frames, f.format, size[0], size[1],
                                             points)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime()
                    ->Iterations(points > 10000 ? 12 : 30);
            }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
