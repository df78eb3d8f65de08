// The drawing half of FibSurface: render state, the three primitive passes
// and their colour rules. Immediate mode, one call per vertex, doubles taken
// straight from the point set; nothing is cached between frames.
#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "phyllotaxis/FibSurface.h"

namespace {

constexpr double kGolden = 0.6180339887498949;  // golden fraction
constexpr float kDim = 0.8f;                    // brightness of the dimmed marker shade
constexpr GLfloat kPolygonOffset = 5.0f;        // factor and units alike

// Marker colour of the spiral family with Fibonacci index k: slot (k + 6) mod 8.
constexpr GLfloat kMarkerTable[8][3] = {
    {1.0f, 0.0f, 0.0f}, {1.0f, 0.6f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f},
    {0.0f, 1.0f, 0.9f}, {0.0f, 0.4f, 1.0f}, {0.6f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.6f},
};

// Hand-made figures for the innermost fourteen points, as ring positions.
constexpr int kCentreLines1[] = {7, 4, 0, 3, 11, 6, 1, 9, 4, 12, 7, 2, 10, 5, 13, 8, 3, 6};
constexpr int kCentreLines2[] = {8, 5, 0, 1, 4, 2, 5, 3, 1};
constexpr int kCentreLines3[] = {0, 2};
constexpr int kCentrePolygons1[] = {4, 9, 1, 0, 2, 7, 12};
constexpr int kCentrePolygons2[] = {5, 10, 2, 0, 3, 8, 13};
constexpr int kCentrePolygons3[] = {0, 1, 3, 6, 11};
constexpr int kCentreMinPoints = 14;  // the figures reach ring position 13

// A fully saturated hue wheel of brightness 1; x is taken modulo 1.
void sendFlowColour(double x) {
    // x modulo 1 into [0, 1]: the same value as fmod(x, 1), plus 1 when that
    // is negative (x - floor(x) is exact, and the + 1 rounds as it would
    // there), but without fmod's bit-by-bit remainder loop, which costs more
    // than the GL call for the large serial numbers of an old pattern.
    const double h = x - std::floor(x);  // may round up to 1 for tiny negative x
    const double s = 6.0 * h;
    const int i = static_cast<int>(s);
    const double f = s - i;
    switch (i) {
        case 0:
            glColor3d(1.0, f, 0.0);
            break;
        case 1:
            glColor3d(1.0 - f, 1.0, 0.0);
            break;
        case 2:
            glColor3d(0.0, 1.0, f);
            break;
        case 3:
            glColor3d(0.0, 1.0 - f, 1.0);
            break;
        case 4:
            glColor3d(f, 0.0, 1.0);
            break;
        case 5:
            glColor3d(1.0, 0.0, 1.0 - f);
            break;
        default:
            glColor3d(1.0, 0.0, 0.0);
            break;  // h == 1
    }
}

// Sends one vertex by ring position with what its pass asks for: flow colour,
// (fixed polygons only) the marker shade, a normal, then the position. Its
// vertices go out only through a Primitive, which owns the glBegin/glEnd.
class Emitter {
  public:
    Emitter(FibSurface& s, bool flow, double flowOffset, bool normals)
        : s_(s), flow_(flow), flowOffset_(flowOffset), normals_(normals) {}

    // Marker shade per vertex: the bit (serial number mod modulus) mod 2.
    void shadeByNumber(int family, int modulus) {
        markerFamily_ = family;
        markerModulus_ = modulus;
    }

    template <std::size_t Size>
    void figure(GLenum mode, const int (&positions)[Size], int mirrorBase) const;

  private:
    friend class Primitive;

    void operator()(int p) const {
        const FibPointSet& set = s_.points;
        if (flow_) sendFlowColour((set.number(p) + flowOffset_) * s_.period);
        if (markerFamily_ >= 0)
            s_.setMarkerColour(markerFamily_, set.number(p) % markerModulus_ % 2);
        const double* position = set.position(p).data();
        if (normals_) {
            // The unit position is the sphere's outward normal.
            if (s_.sphere)
                glNormal3dv(position);
            else
                glNormal3f(1.0f, 1.0f, 1.0f);
        }
        glVertex3dv(position);
    }

    FibSurface& s_;
    bool flow_;
    double flowOffset_;
    bool normals_;
    int markerFamily_ = -1;
    int markerModulus_ = 1;
};

// One glBegin/glEnd pair that opens on its first vertex and closes only if it
// was opened, so a primitive that receives no vertex sends no call at all.
// Mesa's immediate-mode front end (22.x) drops line strips that follow a run
// of empty pairs, and the growing sphere's mirrored strips are empty by the
// hundred. The pair opens before the vertex's colour and normal, so those keep
// their place inside it.
class Primitive {
  public:
    Primitive(const Emitter& emit, GLenum mode) : emit_(emit), mode_(mode) {}
    ~Primitive() {
        if (open_) glEnd();
    }
    Primitive(const Primitive&) = delete;
    Primitive& operator=(const Primitive&) = delete;

    void operator()(int p) {
        if (!open_) {
            glBegin(mode_);
            open_ = true;
        }
        emit_(p);
    }

  private:
    const Emitter& emit_;
    GLenum mode_;
    bool open_ = false;
};

template <std::size_t Size>
void Emitter::figure(GLenum mode, const int (&positions)[Size], int mirrorBase) const {
    Primitive shape(*this, mode);
    for (int p : positions) shape(mirrorBase < 0 ? p : mirrorBase - p);
}

Emitter pointEmitter(FibSurface& s) {
    return Emitter(s, s.pointFlow, s.pointFlowOffset, s.pointLighting);
}
Emitter lineEmitter(FibSurface& s) {
    return Emitter(s, s.lineFlow, s.lineFlowOffset, s.lineLighting);
}
Emitter polygonEmitter(FibSurface& s) {
    return Emitter(s, s.polygonFlow, s.polygonFlowOffset, s.polygonLighting);
}

void setLightingState(bool lighting, bool flat) {
    if (lighting) {
        glEnable(GL_LIGHTING);
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    } else {
        glDisable(GL_LIGHTING);
    }
    glShadeModel(flat ? GL_FLAT : GL_SMOOTH);
}

}  // namespace

void FibSurface::drawPrimitives() {
    glPushAttrib(GL_POLYGON_BIT);
    glPushAttrib(GL_DEPTH_BUFFER_BIT);
    glPushAttrib(GL_LIGHTING_BIT);

    glDepthFunc(GL_LESS);
    // Filled polygons land slightly behind the lines and points on them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kPolygonOffset, kPolygonOffset);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);

    setLightingState(lineLighting, lineFlat);
    if (linesVisible) {
        glLineWidth(static_cast<GLfloat>(lineWidth));
        glColor3fv(lineColour.data());
        if (adaptive) {
            drawCentreLines();
            drawFamilyLines();
        } else {
            drawFixedLines();
        }
    }

    // On the plane nothing can stand in front of a point, so the lines drawn
    // at the same place never hide it; on the sphere the far side must.
    glDepthFunc(sphere ? GL_LEQUAL : GL_ALWAYS);
    if (pointsVisible) {
        glPointSize(static_cast<GLfloat>(pointSize));
        glColor3fv(pointColour.data());
        drawPoints();
    }
    glDepthFunc(GL_LESS);

    setLightingState(polygonLighting, polygonFlat);
    if (polygonsVisible) {
        glColor3fv(polygonColour.data());
        if (adaptive) {
            drawCentrePolygons();
            drawFamilyPolygons();
        } else {
            drawFixedPolygons();
        }
    }

    glPopAttrib();
    glPopAttrib();
    glPopAttrib();
}

bool FibSurface::fibonacciWordBit(unsigned n) {
    const double x = n;
    return std::floor((x + 1.0) * kGolden) - std::floor(x * kGolden) != 0.0;
}

void FibSurface::setMarkerColour(int k, int shade) {
    if (k < 0) return;
    const GLfloat* c = kMarkerTable[(k + 6) % 8];
    if (shade < 0 || fibonacciWordBit(static_cast<unsigned>(shade))) {
        glColor3fv(c);
    } else {
        const GLfloat dimmed[3] = {kDim * c[0], kDim * c[1], kDim * c[2]};
        glColor3fv(dimmed);
    }
}

void FibSurface::drawPoints() {
    const Emitter emit = pointEmitter(*this);
    const int n = points.size();
    Primitive pointSet(emit, GL_POINTS);
    for (int p = 0; p < n; ++p) pointSet(p);
}

void FibSurface::drawFixedLines() {
    const Emitter emit = lineEmitter(*this);
    const int n = points.size();
    // A full sphere ends every spiral at its south pole, the oldest point.
    const bool closeAtPole = sphere && n == points.count();
    for (int b = 0; b < 32; ++b) {
        if (!(lineSpiralMask & (1u << b))) continue;
        const int step = fibonacci(static_cast<unsigned>(b + 2));
        if (lineMarker) setMarkerColour(b + 2, -1);
        for (int j = 0; j < step; ++j) {
            Primitive strip(emit, GL_LINE_STRIP);
            strip(0);  // every spiral starts at the centre point
            for (int p = j; p < n; p += step) strip(p);
            if (closeAtPole) strip(n - 1);
        }
    }
}

void FibSurface::drawFixedPolygons() {
    if (polygonSpiralMask == 0) return;
    const int b = std::countr_zero(polygonSpiralMask);
    const int a = fibonacci(static_cast<unsigned>(b + 1));
    const int bStep = fibonacci(static_cast<unsigned>(b + 2));
    const int c = fibonacci(static_cast<unsigned>(b + 3));
    const int k = b + 2;
    const int n = points.size();

    Emitter emit = polygonEmitter(*this);
    if (polygonMarker) {
        setMarkerColour(k, 1);
        emit.shadeByNumber(k, bStep);
    }
    glFrontFace(k % 2 != 0 ? GL_CW : GL_CCW);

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
    if (sphere && n == points.count()) {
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

void FibSurface::drawCentreLines() {
    const Emitter emit = lineEmitter(*this);
    const int n = points.size();
    const int N = points.count();
    auto figures = [&](int mirrorBase) {
        emit.figure(GL_LINE_STRIP, kCentreLines1, mirrorBase);
        emit.figure(GL_LINE_STRIP, kCentreLines2, mirrorBase);
        emit.figure(GL_LINES, kCentreLines3, mirrorBase);
    };
    if (n >= kCentreMinPoints) figures(-1);
    // The same figure around the south pole of a full sphere.
    if (sphere && N != 0 && n == N) figures(N - 1);
}

void FibSurface::drawCentrePolygons() {
    glFrontFace(GL_CW);
    const Emitter emit = polygonEmitter(*this);
    const int n = points.size();
    const int N = points.count();
    auto figures = [&](int mirrorBase) {
        emit.figure(GL_TRIANGLE_FAN, kCentrePolygons1, mirrorBase);
        emit.figure(GL_TRIANGLE_FAN, kCentrePolygons2, mirrorBase);
        emit.figure(GL_TRIANGLE_STRIP, kCentrePolygons3, mirrorBase);
    };
    if (n >= kCentreMinPoints) figures(-1);
    if (sphere && N != 0 && n == N) figures(N - 1);
}

void FibSurface::drawFamilyLines() {
    const Emitter emit = lineEmitter(*this);
    const int n = points.size();
    const int N = points.count();
    for (const SpiralFamily& f : families) {
        const int step = fibonacci(static_cast<unsigned>(f.fib));
        const int first = f.first;
        int last = f.last;
        if (lineMarker) setMarkerColour(f.fib, -1);
        if (!sphere) {
            if (last < 0) last = n - 1;
        } else if (last < 0) {
            // An open zone on the sphere reaches to its own mirror image
            // across the equator.
            last = std::min(N - first - 1, n - 1);
        } else {
            // A closed zone of the north is drawn again on the south, as far
            // as the points there are alive.
            for (int j = 0; j < step; ++j) {
                Primitive strip(emit, GL_LINE_STRIP);
                for (int u = first + j; u <= last; u += step) {
                    const int mirror = N - 1 - u;
                    if (mirror < n) strip(mirror);
                }
            }
        }
        for (int j = 0; j < step; ++j) {
            Primitive strip(emit, GL_LINE_STRIP);
            for (int u = first + j; u <= last; u += step) strip(u);
        }
    }
}

void FibSurface::drawFamilyPolygons() {
    const Emitter emit = polygonEmitter(*this);
    const int n = points.size();
    const int N = points.count();
    const int bands = static_cast<int>(families.size()) - 2;

    // One triangle strip per B-spiral of the band, zig-zagging between its
    // points u, u + B, ... and their A-neighbours u - A, u + B - A, ...
    auto strips = [&](int m, int a, int b, int c, int start, int end, bool mirrored) {
        const bool lastBand = m == bands;
        for (int j = 0; j < b; ++j) {
            int u = a + start + j;
            if (polygonMarker) setMarkerColour(families[m].fib, points.number(u) % 2);
            Primitive strip(emit, GL_TRIANGLE_STRIP);
            auto send = [&](int r) { strip(mirrored ? N - 1 - r : r); };
            // The strip's first pair must both be alive on the south.
            if (mirrored)
                while (N - 1 - u >= n - a) u += b;
            for (;;) {
                send(u);
                if (!lastBand && u > end) break;
                u -= a;
                if (u > end) break;
                send(u);
                u += c;
                if (lastBand && u > end) break;
            }
        }
    };

    for (int m = 1; m <= bands; ++m) {
        const int a = fibonacci(static_cast<unsigned>(families[m - 1].fib));
        const int b = fibonacci(static_cast<unsigned>(families[m].fib));
        const int c = fibonacci(static_cast<unsigned>(families[m + 1].fib));
        const int start = families[m + 1].first;
        int end = families[m - 1].last;
        // These strips visit a cell's corners in the opposite turning order
        // to the fixed quads, hence the opposite assignment.
        glFrontFace(families[m].fib % 2 != 0 ? GL_CCW : GL_CW);
        if (!sphere) {
            if (end < 0) end = n - 1;
        } else if (end < 0) {
            end = std::min(N - start - 1, n - 1);
        } else if (n >= (N + 1) / 2) {
            strips(m, a, b, c, start, end, true);
        }
        strips(m, a, b, c, start, end, false);
    }
}
