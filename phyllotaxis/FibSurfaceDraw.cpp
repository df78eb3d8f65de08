// The drawing half of FibSurface: render state, the three primitive passes
// and their colour rules. The passes are written once against a GL-like
// target: ArrayGL (vertex arrays) for the viewer, DirectGL (immediate mode,
// one call per vertex with doubles taken straight from the point set) for
// the export and to compare with, a PrimitiveRecorder for drawing without
// GL. For ArrayGL, a run of points along a strip or a point set goes out in
// one call (pointVertices, pointZigzag), and each point's colour once per
// frame; blocks whose colour is not their points' own are sent vertex by
// vertex.
#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>

#include "phyllotaxis/ArrayGL.h"
#include "phyllotaxis/CpuFeatures.h"
#include "phyllotaxis/DirectGL.h"
#include "phyllotaxis/FibSurface.h"
#include "phyllotaxis/GoldenFraction.h"
#include "phyllotaxis/PrimitiveRecorder.h"

namespace {

constexpr float kDim = 0.8f;              // brightness of the dimmed marker shade
constexpr GLfloat kPolygonOffset = 5.0f;  // factor and units alike

// Marker colour of the spiral family with sequence index k: slot (k + 6) mod 8.
constexpr GLfloat kMarkerTable[8][3] = {
    {1.0f, 0.0f, 0.0f}, {1.0f, 0.6f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
    {0.0f, 1.0f, 0.9f}, {0.0f, 0.4f, 1.0f}, {0.6f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.6f},
};

// Hand-made figures for the innermost fourteen points at the golden angle,
// as ring positions.
constexpr int kCentreLines1[] = {7, 4, 0, 3, 11, 6, 1, 9, 4, 12, 7, 2, 10, 5, 13, 8, 3, 6};
constexpr int kCentreLines2[] = {8, 5, 0, 1, 4, 2, 5, 3, 1};
constexpr int kCentreLines3[] = {0, 2};
constexpr int kCentrePolygons1[] = {4, 9, 1, 0, 2, 7, 12};
constexpr int kCentrePolygons2[] = {5, 10, 2, 0, 3, 8, 13};
constexpr int kCentrePolygons3[] = {0, 1, 3, 6, 11};
constexpr int kCentreMinPoints = 14;  // the figures reach ring position 13

// A fully saturated hue wheel of brightness 1; x is taken modulo 1.
struct Hue {
    double r, g, b;
};
inline Hue flowHue(double x) {
    // x modulo 1 into [0, 1]: the same value as fmod(x, 1), plus 1 when that
    // is negative (x - floor(x) is exact, and the + 1 rounds as it would
    // there), but without fmod's bit-by-bit remainder loop, which costs more
    // than the GL call for the large serial numbers of an old pattern.
    const double h = x - std::floor(x);  // may round up to 1 for tiny negative x
    const double s = 6.0 * h;
    const int i = static_cast<int>(s);
    const double f = s - i;
    // Sector k of the wheel takes each channel from {0, 1, f, 1 - f}. By
    // selection rather than a switch, whose branch a new point's hue, a
    // golden fraction of a turn on, would mostly mispredict, and which keeps
    // a whole table of points in vector registers. Sector 6 (h == 1) and
    // anything outside the wheel are pure red.
    const int k = i >= 0 && i < 6 ? i : 6;
    const double up = f, down = 1.0 - f;
    return {k == 1             ? down
            : k == 4           ? up
            : k == 2 || k == 3 ? 0.0
                               : 1.0,
            k == 0   ? up
            : k == 3 ? down
            : k <= 2 ? 1.0
                     : 0.0,
            k == 2             ? up
            : k == 5           ? down
            : k == 3 || k == 4 ? 1.0
                               : 0.0};
}

template <class Gl>
void sendFlowColour(Gl& gl, double x) {
    const Hue c = flowHue(x);
    gl.color3d(c.r, c.g, c.b);
}

// out[3 i ..] = the colour (numbers[i] + offset) * period, as floats (what GL
// makes of glColor3d), for count numbers. Each point's flow colour for a
// whole table: written so that the loop vectorises.
inline void flowColourBody(const std::int32_t* numbers, double offset, double period, GLfloat* out,
                           std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Hue c = flowHue((numbers[i] + offset) * period);
        out[3 * i] = GLfloat(c.r);
        out[3 * i + 1] = GLfloat(c.g);
        out[3 * i + 2] = GLfloat(c.b);
    }
}
void flowColoursPlain(const std::int32_t* numbers, double offset, double period, GLfloat* out,
                      std::size_t count) {
    flowColourBody(numbers, offset, period, out, count);
}
#ifdef QUILLOW_X86_AVX2
// Without FMA, as the plain loop: the same colours to the last bit.
[[gnu::target("avx2")]] void flowColoursAvx2(const std::int32_t* numbers, double offset,
                                             double period, GLfloat* out, std::size_t count) {
    flowColourBody(numbers, offset, period, out, count);
}
#endif
void flowColours(const std::int32_t* numbers, double offset, double period, GLfloat* out,
                 std::size_t count) {
#ifdef QUILLOW_X86_AVX2
    if (CpuFeatures::avx2()) return flowColoursAvx2(numbers, offset, period, out, count);
#endif
    flowColoursPlain(numbers, offset, period, out, count);
}

// The passes of one frame of surface s, sent to gl.
template <class Gl>
class Painter {
  public:
    Painter(const FibSurface& s, Gl& gl) : s_(s), gl_(gl) {}

    void drawPrimitives();
    void drawPoints();
    void drawFixedLines();
    void drawFixedPolygons();
    void drawCentreLines();
    void drawFamilyLines();
    void drawCentrePolygons();
    void drawFamilyPolygons();
    void setMarkerColour(int k, int shade);

  private:
    class Primitive;

    // A target that draws points by index from per-point arrays.
    static constexpr bool kIndexed = requires(Gl & g) { g.pointVertex(0, nullptr, false); };

    // Sends one vertex by ring position with what its pass asks for: flow
    // colour, (fixed polygons only) the marker shade, a normal, then the
    // position. Its vertices go out only through a Primitive, which owns the
    // glBegin/glEnd pair.
    class Emitter {
      public:
        Emitter(Painter& p, bool flow, double flowOffset, bool normals)
            : p_(p),
              flow_(flow),
              flowOffset_(flowOffset),
              normals_(normals),
              normalIsPosition_(normals && p.s_.sphere),
              constantNormal_(normals && !p.s_.sphere) {
            if constexpr (kIndexed) {
                if (flow_)
                    flowColours_ =
                        p_.gl_.pointColours(flowOffset_, FlowColours{p_.s_, flowOffset_});
            }
        }

        // Marker shade per vertex: the bit (serial number mod modulus) mod 2.
        void shadeByNumber(int family, int modulus) {
            sendInFull();
            markerFamily_ = family;
            markerModulus_ = modulus;
        }
        // Blocks whose colour is not their points' own: drawn by index, each
        // would be a draw of its own; sent in full, they go together.
        void sendInFull() { byIndex_ = false; }

        template <std::size_t Size>
        void figure(GLenum mode, const int (&positions)[Size], int mirrorBase) const {
            Primitive shape(*this, mode);
            for (int p : positions) shape(mirrorBase < 0 ? p : mirrorBase - p);
        }

      private:
        friend class Primitive;

        // Points first, first + step, ... (count > 0 of them), for a target
        // that draws by index: what operator() sends for each, at once.
        void stride(int first, int step, int count) const {
            if constexpr (kIndexed) {
                if (constantNormal_) p_.gl_.normal3f(1.0f, 1.0f, 1.0f);
                p_.gl_.pointVertices(first, step, count, flowColours_, normalIsPosition_);
            }
        }
        void zigzag(int first, int second, int step, int count) const {
            if constexpr (kIndexed) {
                if (constantNormal_) p_.gl_.normal3f(1.0f, 1.0f, 1.0f);
                p_.gl_.pointZigzag(first, second, step, count, flowColours_, normalIsPosition_);
            }
        }

        void operator()(int p) const {
            const FibSurface& s = p_.s_;
            const FibPointSet& set = s.points;
            Gl& gl = p_.gl_;
            if constexpr (kIndexed) {
                if (byIndex_) {
                    if (constantNormal_) gl.normal3f(1.0f, 1.0f, 1.0f);
                    gl.pointVertex(p, flowColours_, normalIsPosition_);
                    return;
                }
            }
            if (flow_) sendFlowColour(gl, (set.number(p) + flowOffset_) * s.period);
            if (markerFamily_ >= 0)
                p_.setMarkerColour(markerFamily_, set.number(p) % markerModulus_ % 2);
            const double* position = set.position(p).data();
            if (normals_) {
                // The unit position is the sphere's outward normal.
                if (s.sphere)
                    gl.normal3dv(position);
                else
                    gl.normal3f(1.0f, 1.0f, 1.0f);
            }
            gl.vertex3dv(position);
        }

        // Each point's flow colour, the one its vertices take in every block.
        // Filled for every point each frame (the period moves every frame),
        // so the numbers are read straight from the ring, as number() would:
        // the ends (the newest and the oldest point) and the points after
        // them (the origin slot) read 0.
        struct FlowColours {
            FlowColours(const FibSurface& s, double offset)
                : numbers(s.points.numbers()), offset(offset), period(s.period) {}
            std::span<const std::int32_t> numbers;
            double offset;
            double period;
            void operator()(GLfloat* out, std::size_t count) const {
                const std::size_t inner = numbers.size() >= 2 ? numbers.size() - 2 : 0;
                const std::size_t from = std::min<std::size_t>(1, count);
                const std::size_t live = std::min(inner, count - from);
                static constexpr std::int32_t kZero[1] = {0};
                for (std::size_t i = 0; i < from; ++i)
                    flowColours(kZero, offset, period, out + 3 * i, 1);
                flowColours(numbers.data() + from, offset, period, out + 3 * from, live);
                for (std::size_t i = from + live; i < count; ++i)
                    flowColours(kZero, offset, period, out + 3 * i, 1);
            }
        };

        Painter& p_;
        bool flow_;
        double flowOffset_;
        bool normals_;
        int markerFamily_ = -1;
        int markerModulus_ = 1;
        // For a target that draws by index: every vertex takes its point's
        // own colour, from flowColours_ or the current colour.
        bool byIndex_ = true;
        bool normalIsPosition_;  // the sphere's normals
        bool constantNormal_;    // the plane's
        const GLfloat* flowColours_ = nullptr;
    };

    // One glBegin/glEnd pair that opens on its first vertex and closes only if
    // it was opened, so a primitive that receives no vertex sends no call at
    // all. Mesa's immediate-mode front end (22.x) drops line strips that
    // follow a run of empty pairs, and the growing sphere's mirrored strips
    // are empty by the hundred. (ArrayGL would drop an empty pair itself: its
    // draws never pass through that front end.) The pair opens before the
    // vertex's colour and normal, so those keep their place inside it.
    class Primitive {
      public:
        Primitive(const Emitter& emit, GLenum mode) : emit_(emit), mode_(mode) {}
        ~Primitive() {
            if (open_) emit_.p_.gl_.end();
        }
        Primitive(const Primitive&) = delete;
        Primitive& operator=(const Primitive&) = delete;

        void operator()(int p) {
            open();
            emit_(p);
        }
        // Points first, first + step, ..., count of them (none for count <= 0).
        void stride(int first, int step, int count) {
            if (count <= 0) return;
            if constexpr (kIndexed) {
                if (emit_.byIndex_) {
                    open();
                    emit_.stride(first, step, count);
                    return;
                }
            }
            for (int k = 0; k < count; ++k) (*this)(first + k * step);
        }
        // Points first, second, first + step, second + step, ..., count of
        // them (none for count <= 0).
        void zigzag(int first, int second, int step, int count) {
            if (count <= 0) return;
            if constexpr (kIndexed) {
                if (emit_.byIndex_) {
                    open();
                    emit_.zigzag(first, second, step, count);
                    return;
                }
            }
            for (int j = 0; j < count; ++j) (*this)((j % 2 == 0 ? first : second) + j / 2 * step);
        }

      private:
        void open() {
            if (!open_) {
                emit_.p_.gl_.begin(mode_);
                open_ = true;
            }
        }

        const Emitter& emit_;
        GLenum mode_;
        bool open_ = false;
    };

    Emitter pointEmitter() {
        return Emitter(*this, s_.pointFlow, s_.pointFlowOffset, s_.pointLighting);
    }
    Emitter lineEmitter() {
        return Emitter(*this, s_.lineFlow, s_.lineFlowOffset, s_.lineLighting);
    }
    Emitter polygonEmitter() {
        return Emitter(*this, s_.polygonFlow, s_.polygonFlowOffset, s_.polygonLighting);
    }

    void setLightingState(bool lighting, bool flat) {
        if (lighting) {
            gl_.enable(GL_LIGHTING);
            gl_.enable(GL_COLOR_MATERIAL);
            gl_.colorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        } else {
            gl_.disable(GL_LIGHTING);
        }
        gl_.shadeModel(flat ? GL_FLAT : GL_SMOOTH);
    }

    // How many of from, from + step, ... (step > 0) are at most to.
    static int stepsTo(int from, int to, int step) {
        return from <= to ? (to - from) / step + 1 : 0;
    }

    const FibSurface& s_;
    Gl& gl_;
};

template <class Gl>
void Painter<Gl>::drawPrimitives() {
    gl_.pushAttrib(GL_POLYGON_BIT);
    gl_.pushAttrib(GL_DEPTH_BUFFER_BIT);
    gl_.pushAttrib(GL_LIGHTING_BIT);

    gl_.depthFunc(GL_LESS);
    // Filled polygons land slightly behind the lines and points on them.
    gl_.enable(GL_POLYGON_OFFSET_FILL);
    gl_.polygonOffset(kPolygonOffset, kPolygonOffset);
    gl_.enable(GL_CULL_FACE);
    gl_.cullFace(GL_BACK);
    gl_.frontFace(GL_CCW);

    setLightingState(s_.lineLighting, s_.lineFlat);
    if (s_.linesVisible) {
        gl_.lineWidth(static_cast<GLfloat>(s_.lineWidth) * s_.pixelScale);
        gl_.color3fv(s_.lineColour.data());
        if (s_.adaptive) {
            drawCentreLines();
            drawFamilyLines();
        } else {
            drawFixedLines();
        }
    }

    // On the plane nothing can stand in front of a point, so the lines drawn
    // at the same place never hide it; on the sphere the far side must.
    gl_.depthFunc(s_.sphere ? GL_LEQUAL : GL_ALWAYS);
    if (s_.pointsVisible) {
        gl_.pointSize(static_cast<GLfloat>(s_.pointSize) * s_.pixelScale);
        gl_.color3fv(s_.pointColour.data());
        drawPoints();
    }
    gl_.depthFunc(GL_LESS);

    setLightingState(s_.polygonLighting, s_.polygonFlat);
    if (s_.polygonsVisible) {
        gl_.color3fv(s_.polygonColour.data());
        if (s_.adaptive) {
            drawCentrePolygons();
            drawFamilyPolygons();
        } else {
            drawFixedPolygons();
        }
    }

    gl_.popAttrib();
    gl_.popAttrib();
    gl_.popAttrib();
}

template <class Gl>
void Painter<Gl>::setMarkerColour(int k, int shade) {
    if (k < 0) return;
    const GLfloat* c = kMarkerTable[(k + 6) % 8];
    if (shade < 0 || FibSurface::fibonacciWordBit(static_cast<unsigned>(shade))) {
        gl_.color3fv(c);
    } else {
        const GLfloat dimmed[3] = {kDim * c[0], kDim * c[1], kDim * c[2]};
        gl_.color3fv(dimmed);
    }
}

template <class Gl>
void Painter<Gl>::drawPoints() {
    const Emitter emit = pointEmitter();
    const int n = s_.points.size();
    Primitive pointSet(emit, GL_POINTS);
    pointSet.stride(0, 1, n);
}

template <class Gl>
void Painter<Gl>::drawFixedLines() {
    const Emitter emit = lineEmitter();
    const int n = s_.points.size();
    // A full sphere ends every spiral at its south pole, the oldest point.
    const bool closeAtPole = s_.sphere && n == s_.points.count();
    for (int b = 0; b < 32; ++b) {
        if (!(s_.lineSpiralMask & (1u << b))) continue;
        const int step = s_.points.divergence().step(b + 2);
        if (s_.lineMarker) setMarkerColour(b + 2, -1);
        for (int j = 0; j < step; ++j) {
            Primitive strip(emit, GL_LINE_STRIP);
            strip(0);  // every spiral starts at the centre point
            strip.stride(j, step, stepsTo(j, n - 1, step));
            if (closeAtPole) strip(n - 1);
        }
    }
}

template <class Gl>
void Painter<Gl>::drawFixedPolygons() {
    if (s_.polygonSpiralMask == 0) return;
    const int b = std::countr_zero(s_.polygonSpiralMask);
    // The cells spanned by the families a and bStep, steps k - 1 and k of
    // the angle's sequence: corners i, i + a, i + a + bStep, i + bStep.
    const int a = s_.points.divergence().step(b + 1);
    const int bStep = s_.points.divergence().step(b + 2);
    const int c = a + bStep;
    if (bStep <= 0) return;
    const int k = b + 2;
    const int n = s_.points.size();

    Emitter emit = polygonEmitter();
    if (s_.polygonMarker) {
        setMarkerColour(k, 1);
        emit.shadeByNumber(k, bStep);
    }
    gl_.frontFace(k % 2 != 0 ? GL_CW : GL_CCW);

    // Centre quads: near the centre they collapse onto point 0 and form a
    // fan. Quads with i + B < 0 are skipped, so i starts at -B.
    {
        Primitive quads(emit, GL_QUADS);
        for (int i = -bStep; i < 0; ++i) {
            quads(std::max(i, 0));
            quads(std::max(i + a, 0));
            quads(i + c);
            quads(i + bStep);
        }
    }

    // The cells of the lattice spanned by the A-spirals and the B-spirals.
    {
        Primitive quads(emit, GL_QUADS);
        for (int i = 0; i < n - c; ++i) {
            quads(i);
            quads(i + a);
            quads(i + c);
            quads(i + bStep);
        }
    }

    // A full sphere closes its southern end onto the pole point n - 1.
    if (s_.sphere && n == s_.points.count()) {
        Primitive quads(emit, GL_QUADS);
        for (int i = n - c; i <= n - 1; ++i) {
            if (i + a > n - 1) continue;
            quads(i);
            quads(i + a);
            quads(std::min(i + c, n - 1));
            quads(std::min(i + bStep, n - 1));
        }
    }
}

template <class Gl>
void Painter<Gl>::drawCentreLines() {
    const Emitter emit = lineEmitter();
    const int n = s_.points.size();
    const int N = s_.points.count();
    auto figures = [&](int mirrorBase) {
        emit.figure(GL_LINE_STRIP, kCentreLines1, mirrorBase);
        emit.figure(GL_LINE_STRIP, kCentreLines2, mirrorBase);
        emit.figure(GL_LINES, kCentreLines3, mirrorBase);
    };
    if (!s_.points.divergence().golden()) return;  // the figures are Fibonacci's
    if (n >= kCentreMinPoints) figures(-1);
    // The same figure around the south pole of a full sphere.
    if (s_.sphere && N != 0 && n == N) figures(N - 1);
}

template <class Gl>
void Painter<Gl>::drawCentrePolygons() {
    gl_.frontFace(GL_CW);
    const Emitter emit = polygonEmitter();
    const int n = s_.points.size();
    const int N = s_.points.count();
    auto figures = [&](int mirrorBase) {
        emit.figure(GL_TRIANGLE_FAN, kCentrePolygons1, mirrorBase);
        emit.figure(GL_TRIANGLE_FAN, kCentrePolygons2, mirrorBase);
        emit.figure(GL_TRIANGLE_STRIP, kCentrePolygons3, mirrorBase);
    };
    if (!s_.points.divergence().golden()) return;  // the figures are Fibonacci's
    if (n >= kCentreMinPoints) figures(-1);
    if (s_.sphere && N != 0 && n == N) figures(N - 1);
}

template <class Gl>
void Painter<Gl>::drawFamilyLines() {
    const Emitter emit = lineEmitter();
    const int n = s_.points.size();
    const int N = s_.points.count();
    for (const SpiralFamily& f : s_.families) {
        const int step = s_.points.divergence().step(f.fib);
        const int first = f.first;
        int last = f.last;
        if (s_.lineMarker) setMarkerColour(f.fib, -1);
        if (!s_.sphere) {
            if (last < 0) last = n - 1;
        } else if (last < 0) {
            // An open zone on the sphere reaches to its own mirror image
            // across the equator.
            last = std::min(N - first - 1, n - 1);
        } else {
            // A closed zone of the north is drawn again on the south, as far
            // as the points there are alive.
            // Mirror images N - 1 - u fall as u rises: the strip starts at
            // the first u whose image is alive (u >= N - n).
            for (int j = 0; j < step; ++j) {
                Primitive strip(emit, GL_LINE_STRIP);
                int u = first + j;
                if (u < N - n) u += (N - n - u + step - 1) / step * step;
                strip.stride(N - 1 - u, -step, stepsTo(u, last, step));
            }
        }
        for (int j = 0; j < step; ++j) {
            Primitive strip(emit, GL_LINE_STRIP);
            strip.stride(first + j, step, stepsTo(first + j, last, step));
        }
    }
}

template <class Gl>
void Painter<Gl>::drawFamilyPolygons() {
    Emitter emit = polygonEmitter();
    // Each strip takes the marker shade of its own first point.
    if (s_.polygonMarker) emit.sendInFull();
    const int n = s_.points.size();
    const int N = s_.points.count();
    const std::vector<SpiralFamily>& families = s_.families;
    const int bands = static_cast<int>(families.size()) - 2;

    // One triangle strip per B-spiral of the band, zig-zagging between its
    // points u, u + B, ... and their A-neighbours u - A, u + B - A, ...
    auto strips = [&](int m, int a, int b, int c, int start, int end, bool mirrored) {
        const bool lastBand = m == bands;
        for (int j = 0; j < b; ++j) {
            int u = a + start + j;
            if (s_.polygonMarker) setMarkerColour(families[m].fib, s_.points.number(u) % 2);
            Primitive strip(emit, GL_TRIANGLE_STRIP);
            // The strip's first pair must both be alive on the south.
            if (mirrored)
                while (N - 1 - u >= n - a) u += b;
            // It zig-zags between u, u + d, ... and their A-neighbours
            // u - A, u + d - A, ..., d = C - A (B for consecutive families).
            // Inside the band (up to end) both rows are sent, and then one
            // more of the first; the last band stops at its end, the last
            // A-neighbour still sent if it is inside.
            const int d = c - a;
            int count;
            if (!lastBand) {
                count = 2 * stepsTo(u, end, d) + 1;
            } else {
                const int rows = std::max(1, stepsTo(u, end, d));
                count = 2 * rows - 1 + (u + (rows - 1) * d - a <= end ? 1 : 0);
            }
            if (mirrored)
                strip.zigzag(N - 1 - u, N - 1 - (u - a), -d, count);
            else
                strip.zigzag(u, u - a, d, count);
        }
    };

    for (int m = 1; m <= bands; ++m) {
        const DivergenceAngle& angle = s_.points.divergence();
        const int a = angle.step(families[m - 1].fib);
        const int b = angle.step(families[m].fib);
        const int c = angle.step(families[m + 1].fib);
        const int start = families[m + 1].first;
        int end = families[m - 1].last;
        // These strips visit a cell's corners in the opposite turning order
        // to the fixed quads, hence the opposite assignment.
        gl_.frontFace(families[m].fib % 2 != 0 ? GL_CCW : GL_CW);
        if (!s_.sphere) {
            if (end < 0) end = n - 1;
        } else if (end < 0) {
            end = std::min(N - start - 1, n - 1);
        } else if (n >= (N + 1) / 2) {
            strips(m, a, b, c, start, end, true);
        }
        strips(m, a, b, c, start, end, false);
    }
}

// One pass of the surface into the current GL context, through the
// surface's drawing target; pass(painter) runs it.
template <class Pass>
void drawWithGL(const FibSurface& s, std::unique_ptr<ArrayGL>& gathered, Pass pass) {
    if (s.drawing == FibSurface::Drawing::immediate) {
        DirectGL gl;
        Painter painter(s, gl);
        pass(painter);
        return;
    }
    if (!gathered) gathered = std::make_unique<ArrayGL>();
    static_assert(sizeof(Vec<double, 3>) == 3 * sizeof(double));
    const auto positions = s.points.positions();
    gathered->usePositions(positions.empty() ? nullptr : positions.front().data(),
                           positions.size());
    Painter painter(s, *gathered);
    pass(painter);
    gathered->finish();
}

}  // namespace

void FibSurface::drawPrimitives() const {
    drawWithGL(*this, arrays_, [](auto& p) { p.drawPrimitives(); });
}

void FibSurface::drawPrimitives(PrimitiveRecorder& recorder) const {
    Painter<PrimitiveRecorder>(*this, recorder).drawPrimitives();
}

bool FibSurface::fibonacciWordBit(unsigned n) {
    const double x = n;
    return std::floor((x + 1.0) * kGoldenFraction) - std::floor(x * kGoldenFraction) != 0.0;
}

void FibSurface::setMarkerColour(int k, int shade) {
    DirectGL gl;
    Painter(*this, gl).setMarkerColour(k, shade);
}
void FibSurface::drawPoints() {
    drawWithGL(*this, arrays_, [](auto& p) { p.drawPoints(); });
}
void FibSurface::drawFixedLines() {
    drawWithGL(*this, arrays_, [](auto& p) { p.drawFixedLines(); });
}
void FibSurface::drawFixedPolygons() {
    drawWithGL(*this, arrays_, [](auto& p) { p.drawFixedPolygons(); });
}
void FibSurface::drawCentreLines() {
    drawWithGL(*this, arrays_, [](auto& p) { p.drawCentreLines(); });
}
void FibSurface::drawFamilyLines() {
    drawWithGL(*this, arrays_, [](auto& p) { p.drawFamilyLines(); });
}
void FibSurface::drawCentrePolygons() {
    drawWithGL(*this, arrays_, [](auto& p) { p.drawCentrePolygons(); });
}
void FibSurface::drawFamilyPolygons() {
    drawWithGL(*this, arrays_, [](auto& p) { p.drawFamilyPolygons(); });
}
