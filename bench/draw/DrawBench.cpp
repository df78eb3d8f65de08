// One whole FibSurface::draw (growth update and drawing) on a full ring,
// rendered off-screen at the main window's size, against a bare reference
// loop that replays the very same GL calls of one frame from flat arrays.
// The ratio draw / reference is what the drawing code itself costs on top
// of the GL work. Run with --benchmark_repetitions=N (and
// --benchmark_enable_random_interleaving=true): the table at the end then
// compares medians.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/draw/FrameStream.h"
#include "offscreen/OffscreenGL.h"
#include "phyllotaxis/FibSurface.h"
#include "view/Cam3d.h"

namespace {

constexpr int kWidth = 1128, kHeight = 666;

using Key = std::tuple<int, bool, bool>;  // N, sphere, adaptive

struct Scenario {
    FibSurface surface;
    FrameStream frame;
};

OffscreenGL& context() {
    static OffscreenGL gl(kWidth, kHeight);
    return gl;
}

Scenario& scenario(const Key& key) {
    static std::map<Key, std::unique_ptr<Scenario>> all;
    auto& s = all[key];
    if (s) return *s;
    s = std::make_unique<Scenario>();
    const auto [n, sphere, adaptive] = key;
    growFullSurface(s->surface, n, sphere, adaptive);

    char path[] = "/tmp/quillow-frame-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) std::abort();
    close(fd);
    const std::string cmd = std::string(QUILLOW_FRAME_CAPTURE) + " " + std::to_string(n) + " " +
                            std::to_string(sphere) + " " + std::to_string(adaptive) + " " + path;
    const bool ok = std::system(cmd.c_str()) == 0 && s->frame.load(path);
    std::remove(path);
    if (!ok) {
        std::fprintf(stderr, "frame capture failed: %s\n", cmd.c_str());
        std::abort();
    }
    return *s;
}

// The render channel's passes before the scene: clear, camera, light; the
// start-up view from three units above the pattern.
void beginFrame() {
    static Cam3d cam;
    Coord view;
    view.pos = Vec<double, 3>(0.0, 0.0, 3.0);
    view.hpr = Vec<double, 3>(0.0, -0.99999 * 1.5707963267948966, 0.0);
    cam.setCoord(view);
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0.5f, 0.7f, 0.9f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cam.applyProjection();
    cam.applyView();
    glEnable(GL_LIGHT0);
}

void replay(const FrameStream& f) {
    const double* a = f.args.data();
    for (GlOp op : f.ops) {
        switch (op) {
            case GlOp::Vertex3dv:
                glVertex3dv(a);
                a += 3;
                break;
            case GlOp::Normal3dv:
                glNormal3dv(a);
                a += 3;
                break;
            case GlOp::Color3d:
                glColor3d(a[0], a[1], a[2]);
                a += 3;
                break;
            case GlOp::Normal3f:
                glNormal3f(GLfloat(a[0]), GLfloat(a[1]), GLfloat(a[2]));
                a += 3;
                break;
            case GlOp::Color3fv: {
                const GLfloat c[3] = {GLfloat(a[0]), GLfloat(a[1]), GLfloat(a[2])};
                glColor3fv(c);
                a += 3;
                break;
            }
            case GlOp::Begin:
                glBegin(GLenum(a[0]));
                a += 1;
                break;
            case GlOp::End:
                glEnd();
                break;
            case GlOp::PushAttrib:
                glPushAttrib(GLbitfield(a[0]));
                a += 1;
                break;
            case GlOp::PopAttrib:
                glPopAttrib();
                break;
            case GlOp::DepthFunc:
                glDepthFunc(GLenum(a[0]));
                a += 1;
                break;
            case GlOp::Enable:
                glEnable(GLenum(a[0]));
                a += 1;
                break;
            case GlOp::Disable:
                glDisable(GLenum(a[0]));
                a += 1;
                break;
            case GlOp::PolygonOffset:
                glPolygonOffset(GLfloat(a[0]), GLfloat(a[1]));
                a += 2;
                break;
            case GlOp::CullFace:
                glCullFace(GLenum(a[0]));
                a += 1;
                break;
            case GlOp::FrontFace:
                glFrontFace(GLenum(a[0]));
                a += 1;
                break;
            case GlOp::ColorMaterial:
                glColorMaterial(GLenum(a[0]), GLenum(a[1]));
                a += 2;
                break;
            case GlOp::ShadeModel:
                glShadeModel(GLenum(a[0]));
                a += 1;
                break;
            case GlOp::LineWidth:
                glLineWidth(GLfloat(a[0]));
                a += 1;
                break;
            case GlOp::PointSize:
                glPointSize(GLfloat(a[0]));
                a += 1;
                break;
            case GlOp::GetFloatv:
                a += 1;
                break;  // the size ranges are read once, not drawn
        }
    }
}

Key keyOf(const benchmark::State& st) {
    return {int(st.range(0)), st.range(1) != 0, st.range(2) != 0};
}

void BM_Draw(benchmark::State& st) {
    context();
    Scenario& s = scenario(keyOf(st));
    for (auto _ : st) {
        beginFrame();
        s.surface.draw();
        glFinish();
    }
    st.counters["vertices"] = double(s.frame.vertices);
}

void BM_Reference(benchmark::State& st) {
    context();
    Scenario& s = scenario(keyOf(st));
    for (auto _ : st) {
        beginFrame();
        replay(s.frame);
        glFinish();
    }
    st.counters["vertices"] = double(s.frame.vertices);
}

// Draw and reference frames alternating (each pair in turn order), timed one
// by one: load from other processes hits both alike, so the median of the
// per-pair ratios holds up on a shared machine where the separate runs drift.
void BM_Paired(benchmark::State& st) {
    context();
    Scenario& s = scenario(keyOf(st));
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    std::vector<double> draw, reference, ratio;
    bool drawFirst = true;
    for (auto _ : st) {
        double d = 0.0, r = 0.0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool ours = (turn == 0) == drawFirst;
            const auto t0 = Clock::now();
            beginFrame();
            if (ours)
                s.surface.draw();
            else
                replay(s.frame);
            glFinish();
            (ours ? d : r) = ms(Clock::now() - t0);
        }
        drawFirst = !drawFirst;
        draw.push_back(d);
        reference.push_back(r);
        ratio.push_back(d / r);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    st.counters["draw_ms"] = median(draw);
    st.counters["ref_ms"] = median(reference);
    st.counters["ratio"] = median(ratio);
}

void scenarios(benchmark::internal::Benchmark* b) {
    b->ArgNames({"N", "sphere", "adaptive"});
    for (int n : {4181, 99999})
        for (int sphere : {1, 0})
            for (int adaptive : {1, 0}) b->Args({n, sphere, adaptive});
    // Real time is what a frame takes; the process CPU time (all llvmpipe
    // threads included) suffers less from other work on a shared machine.
    b->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}

BENCHMARK(BM_Draw)->Apply(scenarios);
BENCHMARK(BM_Reference)->Apply(scenarios);
BENCHMARK(BM_Paired)->Apply(scenarios);

// Console output plus a closing table of draw / reference per scenario, from
// the medians when repetitions ran, else from the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
            if (!median && !single) continue;
            const std::string name = r.run_name.function_name;
            const std::string args = r.run_name.args;
            if (name == "BM_Paired") {
                paired_[args] = {r.counters.at("draw_ms"), r.counters.at("ref_ms"),
                                 r.counters.at("ratio")};
                continue;
            }
            (name == "BM_Draw" ? draw_ : reference_)[args] = {r.GetAdjustedRealTime(),
                                                              r.GetAdjustedCPUTime()};
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "\nms per frame; separate runs (real time, process CPU) and alternating pairs\n");
        std::printf("%-28s %8s %8s %6s | %8s %8s %6s | %8s %8s %6s\n", "scenario", "draw", "ref",
                    "ratio", "drawCPU", "refCPU", "ratio", "draw", "ref", "ratio");
        for (const auto& [args, d] : draw_) {
            const auto r = reference_.find(args);
            if (r == reference_.end()) continue;
            const Times& f = r->second;
            const Paired p = paired_.count(args) ? paired_.at(args) : Paired{};
            std::printf("%-28s %8.2f %8.2f %6.3f | %8.2f %8.2f %6.3f | %8.2f %8.2f %6.3f\n",
                        args.c_str(), d.real, f.real, d.real / f.real, d.cpu, f.cpu, d.cpu / f.cpu,
                        p.draw, p.reference, p.ratio);
        }
    }

  private:
    struct Times {
        double real = 0.0, cpu = 0.0;  // milliseconds
    };
    struct Paired {
        double draw = 0.0, reference = 0.0, ratio = 0.0;
    };
    std::map<std::string, Times> draw_, reference_;
    std::map<std::string, Paired> paired_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
