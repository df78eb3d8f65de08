// quillow-export's cost: whole runs of the tool as a user starts them (a
// 4096 x 4096 PNG of the full 99999-point pattern with points, lines and
// polygons; the SVG of the full 4181-point pattern; the families table at
// 99999 points), then each stage of the PNG in-process. Wall-clock time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "export/ExportOptions.h"
#include "export/ExportScene.h"
#include "export/FamiliesTable.h"
#include "export/GlPicture.h"
#include "writers/PngWriter.h"
#include "writers/SvgWriter.h"

namespace {

// The output base path carries the process id, so two runs at once write different files; each
// tool benchmark adds .png or .svg to it.
const std::string kOut = "/tmp/quillow-export-bench-" + std::to_string(getpid());

void runTool(benchmark::State& state, const std::string& args) {
    // The tool's standard output goes to /dev/null, so a large families table written to it costs
    // no terminal time; QUILLOW_EXPORT names the program run.
    const std::string cmd = std::string(QUILLOW_EXPORT) + " " + args + " >/dev/null";
    // A nonzero exit status marks the benchmark failed with the command as the reason, but the
    // loop still runs its remaining iterations.
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) state.SkipWithError(("failed: " + cmd).c_str());
    // Both outputs are removed after the runs, whichever one the benchmark wrote; removing a file
    // that does not exist simply fails.
    std::remove((kOut + ".png").c_str());
    std::remove((kOut + ".svg").c_str());
}

void ToolPng99999At4096(benchmark::State& state) {
    runTool(state, "--points 99999 --size 4096x4096 -o " + kOut + ".png");
}
void ToolSvg4181(benchmark::State& state) {
    runTool(state, "-o " + kOut + ".svg");
}
void ToolFamilies99999(benchmark::State& state) {
    // With --families and no file the tables go to standard output, which runTool discards.
    runTool(state, "--points 99999 --families");
}
// Few fixed iterations, timed by wall clock: each one is a whole process start and export.
BENCHMARK(ToolPng99999At4096)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(ToolSvg4181)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ToolFamilies99999)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Only the point count and a 4096x4096 size differ from the default options.
ExportOptions fullPattern(int points) {
    ExportOptions o;
    o.scene.pointCount = points;
    o.width = o.height = 4096;
    return o;
}

void StageGrowth99999(benchmark::State& state) {
    const ExportOptions o = fullPattern(99999);
    // A new ExportScene is built on each iteration, so the whole growth of the pattern is timed
    // each time.
    for (auto _ : state) benchmark::DoNotOptimize(ExportScene(o).frame());
}
void StageRender99999At4096(benchmark::State& state) {
    const ExportOptions o = fullPattern(99999);
    const ExportScene scene(o);
    // The scene is grown once outside the loop, so only the picture's construction and its rgb
    // access are timed.
    for (auto _ : state) benchmark::DoNotOptimize(GlPicture(scene, 4096, 4096, 0).rgb().data());
}
void StagePngEncode4096(benchmark::State& state) {
    const ExportOptions o = fullPattern(99999);
    const ExportScene scene(o);
    const GlPicture picture(scene, 4096, 4096, 0);
    for (auto _ : state) {
        // The file is opened and closed inside the loop, so both count in the timing along with
        // the encoding.
        std::FILE* out = std::fopen("/dev/null", "wb");
        PngWriter::write(out, 4096, 4096, picture.rgb());
        std::fclose(out);
    }
}
void StageFamilies99999(benchmark::State& state) {
    const ExportScene scene(fullPattern(99999));
    // Taking the size of contacts() keeps the table's construction from being optimized away.
    for (auto _ : state) benchmark::DoNotOptimize(FamiliesTable(scene.surface()).contacts().size());
}
BENCHMARK(StageGrowth99999)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(StageRender99999At4096)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(StagePngEncode4096)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(StageFamilies99999)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
