// One whole FibSurface::draw (growth update and drawing) on a full ring,
// rendered off-screen at the main window's size, against a bare reference
// loop that replays the very same GL calls of one frame from flat arrays.
// The ratio draw / reference is what the drawing code itself costs on top
// of the GL work. Run with --benchmark_repetitions=N (and
// --benchmark_enable_random_interleaving=true): the table at the end then
// compares medians.
//
// BM_Targets puts the ways of sending a frame side by side, frame after
// frame in turn: immediate mode, the vertex arrays (gathering included), and
// a limit probe that uploads the frame's expanded vertices (position, normal,
// colour) into one buffer and draws them with glMultiDrawArrays; then a
// whole frame of the program (growth, families, arrays). It reports the main
// thread's CPU time and, apart, its user time per frame: meant for Mesa's
// no-op driver (bench/gpu-proxy.sh), where what the CPU spends handing the
// geometry over is all that is left of a frame.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "app/HeapTrim.h"
#include "bench/draw/FrameStream.h"
#include "offscreen/OffscreenGL.h"
#include "phyllotaxis/FibSurface.h"
#include "phyllotaxis/GlArrayEntryPoints.h"
#include "render/StillFrame.h"

namespace {

constexpr int kWidth = 1128, kHeight = 666;

using Key = std::tuple<int, bool, bool, int>;  // N, sphere, adaptive, shown layers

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
    const auto [n, sphere, adaptive, layers] = key;
    growFullSurface(s->surface, n, sphere, adaptive);
    showLayers(s->surface, layers);

    char path[] = "/tmp/quillow-frame-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) std::abort();
    close(fd);
    const std::string cmd = std::string(QUILLOW_FRAME_CAPTURE) + " " + std::to_string(n) + " " +
                            std::to_string(sphere) + " " + std::to_string(adaptive) + " " + path +
                            " " + std::to_string(layers);
    const bool ok = std::system(cmd.c_str()) == 0 && s->frame.load(path);
    std::remove(path);
    if (!ok) {
        std::fprintf(stderr, "frame capture failed: %s\n", cmd.c_str());
        std::abort();
    }
    return *s;
}

// One frame as the viewer draws it around `scene`, seen from the start-up
// view as the trackball's first step leaves it: three units above the
// pattern, looking down just short of vertical.
void drawFrame(const std::function<void()>& scene) {
    static StillFrame still(Vec<float, 3>(0.5f, 0.7f, 0.9f),
                            Coord{Vec<double, 3>(0.0, 0.0, 3.0),
                                  Vec<double, 3>(0.0, -0.99999 * (std::numbers::pi / 2), 0.0)});
    still.draw(kWidth, kHeight, scene);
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
    return {int(st.range(0)), st.range(1) != 0, st.range(2) != 0, 7};
}

void BM_Draw(benchmark::State& st) {
    context();
    Scenario& s = scenario(keyOf(st));
    for (auto _ : st) {
        drawFrame([&] { s.surface.draw(); });
        glFinish();
    }
    st.counters["vertices"] = double(s.frame.vertices);
}

void BM_Reference(benchmark::State& st) {
    context();
    Scenario& s = scenario(keyOf(st));
    for (auto _ : st) {
        drawFrame([&] { replay(s.frame); });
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
            drawFrame([&] {
                if (ours)
                    s.surface.draw();
                else
                    replay(s.frame);
            });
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

// The limit probe: the frame's vertices expanded once (position, normal and
// colour as GL keeps them) and its state calls, replayed with one upload of
// the whole vertex buffer per frame and one glMultiDrawArrays per run of
// blocks of one mode between state calls.
class Probe {
  public:
    explicit Probe(const FrameStream& f) {
        std::array<float, 3> colour{1.0f, 1.0f, 1.0f}, normal{0.0f, 0.0f, 1.0f};
        const double* a = f.args.data();
        auto take = [&](int n) {
            const double* at = a;
            a += n;
            return at;
        };
        std::size_t runStart = 0;
        for (std::size_t i = 0; i < f.ops.size(); ++i) {
            const GlOp op = f.ops[i];
            const std::size_t argsAt = std::size_t(a - f.args.data());
            switch (op) {
                case GlOp::Color3d:
                case GlOp::Color3fv: {
                    const double* c = take(3);
                    colour = {float(c[0]), float(c[1]), float(c[2])};
                    break;
                }
                case GlOp::Normal3dv:
                case GlOp::Normal3f: {
                    const double* n = take(3);
                    normal = {float(n[0]), float(n[1]), float(n[2])};
                    break;
                }
                case GlOp::Vertex3dv: {
                    const double* v = take(3);
                    for (double x : {v[0], v[1], v[2]}) vertices_.push_back(float(x));
                    vertices_.insert(vertices_.end(), normal.begin(), normal.end());
                    vertices_.insert(vertices_.end(), colour.begin(), colour.end());
                    break;
                }
                case GlOp::Begin: {
                    const GLenum mode = GLenum(take(1)[0]);
                    if (runs_.empty() || runs_.back().mode != mode || runs_.back().end != runStart)
                        runs_.push_back(Run{mode, {}, {}, runStart});
                    runs_.back().firsts.push_back(GLint(vertices_.size() / 9));
                    break;
                }
                case GlOp::End: {
                    Run& r = runs_.back();
                    const GLint count = GLint(vertices_.size() / 9) - r.firsts.back();
                    if (count == 0)
                        r.firsts.pop_back();
                    else
                        r.counts.push_back(count);
                    r.end = runStart = ops_.size();
                    break;
                }
                default:
                    // A state call: replayed as it was sent.
                    ops_.push_back({op, argsAt});
                    runStart = ops_.size();
                    take(argCount(op));
                    break;
            }
        }
        args_ = f.args;
    }

    void draw(const GlArrayEntryPoints& gl) {
        if (!buffer_) gl.genBuffers(1, &buffer_);
        gl.bindBuffer(GL_ARRAY_BUFFER, buffer_);
        gl.bufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)),
                      vertices_.data(), GL_STREAM_DRAW);
        constexpr GLsizei stride = 9 * sizeof(float);
        glVertexPointer(3, GL_FLOAT, stride, nullptr);
        glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glColorPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        std::size_t run = 0;
        for (std::size_t i = 0; i <= ops_.size(); ++i) {
            for (; run < runs_.size() && runs_[run].end == i; ++run)
                gl.multiDrawArrays(runs_[run].mode, runs_[run].firsts.data(),
                                   runs_[run].counts.data(), GLsizei(runs_[run].firsts.size()));
            if (i < ops_.size()) replayOne(ops_[i]);
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    }

  private:
    struct Run {
        GLenum mode;
        std::vector<GLint> firsts;
        std::vector<GLsizei> counts;
        std::size_t end;  // drawn before state call `end`
    };
    struct Op {
        GlOp op;
        std::size_t args;
    };

    static int argCount(GlOp op) {
        switch (op) {
            case GlOp::PopAttrib:
            case GlOp::End:
                return 0;
            case GlOp::PolygonOffset:
            case GlOp::ColorMaterial:
                return 2;
            default:
                return 1;
        }
    }

    void replayOne(const Op& o) const {
        FrameStream one;
        one.ops.push_back(o.op);
        one.args.assign(args_.begin() + long(o.args),
                        args_.begin() + long(o.args) + argCount(o.op));
        replay(one);
    }

    std::vector<float> vertices_;  // position, normal, colour
    std::vector<Run> runs_;
    std::vector<Op> ops_;
    std::vector<double> args_;
    GLuint buffer_ = 0;
};

// The main thread's CPU time and user time, in milliseconds.
struct ThreadTimes {
    double cpu = 0.0, user = 0.0;
    static ThreadTimes now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        rusage r{};
        getrusage(RUSAGE_THREAD, &r);
        return {t.tv_sec * 1e3 + t.tv_nsec * 1e-6,
                r.ru_utime.tv_sec * 1e3 + r.ru_utime.tv_usec * 1e-3};
    }
};

// range: N, sphere, shown layers (bit 0 points, 1 lines, 2 polygons).
void BM_Targets(benchmark::State& st) {
    context();
    const Key key{int(st.range(0)), st.range(1) != 0, true, int(st.range(2))};
    Scenario& s = scenario(key);
    static std::map<Key, std::unique_ptr<Probe>> probes;
    auto& probe = probes[key];
    if (!probe) probe = std::make_unique<Probe>(s.frame);
    static const GlArrayEntryPoints gl = GlArrayEntryPoints::lookUp();
    if (!gl.buffers() || !gl.multiDrawArrays) {
        st.SkipWithError("no GL 1.5 context");
        return;
    }
    FibSurface& surface = s.surface;
    const double speed = surface.growthSpeed;
    enum { immediate, arrays, limit, frame, targets };
    std::vector<double> cpu[targets], user[targets];
    auto one = [&](int target) {
        ThreadTimes t0, t1;
        // Timed: the scene pass alone, up to handing its calls over.
        drawFrame([&] {
            t0 = ThreadTimes::now();
            switch (target) {
                case immediate:
                case arrays:
                    surface.drawing = target == arrays ? FibSurface::Drawing::arrays
                                                       : FibSurface::Drawing::immediate;
                    surface.drawPrimitives();
                    break;
                case limit:
                    probe->draw(gl);
                    break;
                case frame:
                    surface.drawing = FibSurface::Drawing::arrays;
                    surface.growthSpeed = speed;
                    surface.draw();
                    surface.growthSpeed = 0.0;
                    break;
            }
            glFlush();
            t1 = ThreadTimes::now();
        });
        glFinish();
        cpu[target].push_back(t1.cpu - t0.cpu);
        user[target].push_back(t1.user - t0.user);
    };
    surface.growthSpeed = 0.0;
    // Untimed: the first frames of each way fill the arrays and the driver's
    // buffers, which later frames reuse.
    for (int k = 0; k < 2 * targets; ++k) one(k % targets);
    for (auto& v : cpu) v.clear();
    for (auto& v : user) v.clear();
    // Each way leaves its wake (the no-op driver's leak, cold caches) to the
    // next: the turns go through the rows of a balanced Latin square, so
    // that each way follows every other equally often.
    constexpr int order[targets][targets] = {
        {0, 1, 3, 2}, {1, 2, 0, 3}, {2, 3, 1, 0}, {3, 0, 2, 1}};
    // DRAW_BENCH_TURNS (digits 0 immediate, 1 arrays, 2 probe, 3 frame)
    // runs only those ways, in that order, to tell a way's own cost from the
    // wake another leaves: under the no-op driver, immediate mode's leak
    // makes the next way's buffer uploads fault pages in.
    std::vector<int> turns;
    if (const char* t = std::getenv("DRAW_BENCH_TURNS"))
        for (; *t; ++t)
            if (*t >= '0' && *t < '0' + targets) turns.push_back(*t - '0');
    int turn = 0;
    for (auto _ : st) {
        if (!turns.empty()) {
            for (int way : turns) one(way);
            continue;
        }
        for (int k = 0; k < targets; ++k) one(order[turn % targets][k]);
        ++turn;
    }
    surface.growthSpeed = speed;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const char* names[targets] = {"imm", "arr", "probe", "frame"};
    for (int k = 0; k < targets; ++k) {
        st.counters[std::string(names[k]) + "_cpu"] = median(cpu[k]);
        st.counters[std::string(names[k]) + "_usr"] = median(user[k]);
    }
    st.counters["arr/probe"] = median(cpu[arrays]) / median(cpu[limit]);
    st.counters["vertices"] = double(s.frame.vertices);
}
BENCHMARK(BM_Targets)
    ->ArgNames({"N", "sphere", "layers"})
    ->ArgsProduct({{4181, 10946, 99999}, {1, 0}, {7, 1, 2, 4}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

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
            if (name == "BM_Targets") {
                targets_.emplace_back(args, r.counters);
                continue;
            }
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
        if (!targets_.empty()) {
            std::printf("\nms per frame, main thread: CPU (user); medians of frames in turn\n");
            std::printf("%-30s %15s %15s %15s %9s %15s\n", "scenario", "immediate", "arrays",
                        "probe", "arr/probe", "whole frame");
            for (const auto& [args, c] : targets_) {
                auto at = [&](const char* k) { return double(c.at(k)); };
                std::printf("%-30s %6.2f (%6.2f) %6.2f (%6.2f) %6.2f (%6.2f) %9.2f %6.2f (%6.2f)\n",
                            args.c_str(), at("imm_cpu"), at("imm_usr"), at("arr_cpu"),
                            at("arr_usr"), at("probe_cpu"), at("probe_usr"), at("arr/probe"),
                            at("frame_cpu"), at("frame_usr"));
            }
        }
        if (draw_.empty()) return;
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
    std::vector<std::pair<std::string, benchmark::UserCounters>> targets_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The heap as the program sets it up, which the driver's per-frame
    // buffers meet; --default_heap leaves it as the C library starts it.
    bool defaultHeap = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--default_heap") == 0) {
            defaultHeap = true;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!defaultHeap) raiseHeapTrimThreshold();
    benchmark::AddCustomContext("heap", defaultHeap ? "default" : "as the program sets it");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
