// What the surface drawing puts on the screen: real pixels from an
// off-screen Mesa context, seen through the camera of the start-up view.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <new>
#include <numbers>
#include <string>
#include <vector>

#include "offscreen/OffscreenGL.h"
#include "phyllotaxis/FibSurface.h"
#include "phyllotaxis/SpiralFamily.h"
#include "render/StillFrame.h"
#include "tests/support/GrowSurface.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr double kHalfPi = std::numbers::pi / 2;

using Rgb = OffscreenGL::Rgb;

// The program's background colour (0.5, 0.7, 0.9) in bytes.
bool isBackground(const Rgb& p) {
    return std::abs(p.r - 128) <= 1 && std::abs(p.g - 179) <= 1 && std::abs(p.b - 230) <= 1;
}
bool isRed(const Rgb& p) {
    return p.r > 150 && p.g < 40 && p.b < 40;
}
bool isDark(const Rgb& p) {
    return p.r + p.g + p.b < 40;
}

class Screen {
  public:
    // One frame as the viewer draws it, on the program's background.
    void frame(FibSurface& s) {
        frame([&] { s.draw(); });
    }
    void frame(const std::function<void()>& scene) { still_.draw(kW, kH, scene); }

    Rgb at(int x, int y) const { return gl_.pixel(x, y); }
    std::vector<std::uint8_t> pixels() const { return gl_.readPixels(); }

    // Counts the pixels within [r0, r1) of the centre that satisfy pred.
    struct Count {
        int hits = 0, total = 0;
    };
    Count count(double r0, double r1, const std::function<bool(const Rgb&)>& pred) const {
        const auto buf = gl_.readPixels();
        Count c;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const double r = std::hypot(x + 0.5 - kW / 2.0, y + 0.5 - kH / 2.0);
                if (r < r0 || r >= r1) continue;
                const std::uint8_t* p = &buf[4 * (std::size_t(y) * kW + x)];
                ++c.total;
                c.hits += pred(Rgb{p[0], p[1], p[2]});
            }
        return c;
    }

    std::vector<bool> mask(const std::function<bool(const Rgb&)>& pred) const {
        const auto buf = gl_.readPixels();
        std::vector<bool> m(std::size_t(kW) * kH);
        for (std::size_t i = 0; i < m.size(); ++i)
            m[i] = pred(Rgb{buf[4 * i], buf[4 * i + 1], buf[4 * i + 2]});
        return m;
    }

    void save(const std::string& name) const {
        if (const char* dir = std::getenv("QUILLOW_PIXEL_DIR"))
            gl_.savePPM(std::string(dir) + "/" + name);
    }

  private:
    OffscreenGL gl_{kW, kH};
    // The start-up view: three units above the pattern, looking down with
    // world +y up on the screen.
    StillFrame still_{
        Vec<float, 3>(0.5f, 0.7f, 0.9f),
        Coord{Vec<double, 3>(0.0, 0.0, 3.0), Vec<double, 3>(0.0, -0.99999 * kHalfPi, 0.0)}};
};

// A full, frozen pattern of n points.

// The sphere of radius 1 seen from 3 units spans about 256 pixels of radius
// here, the unit disc about 242.
constexpr double kInside = 200.0, kOutside = 280.0;

TEST(SurfacePixels, DefaultPictureOfAGrownSphere) {
    Screen screen;
    FibSurface s;
    growFull(s, 4181, true);
    screen.frame(s);
    screen.save("default-sphere.ppm");

    // Background all around, the pattern everywhere inside.
    for (auto [x, y] : {std::pair{2, 2}, {kW - 3, 2}, {2, kH - 3}, {kW - 3, kH - 3}, {kW / 2, 3}})
        EXPECT_TRUE(isBackground(screen.at(x, y))) << x << "," << y;
    const auto outside = screen.count(kOutside, 1e9, isBackground);
    EXPECT_EQ(outside.hits, outside.total);
    const auto inside = screen.count(0.0, kInside, isBackground);
    EXPECT_EQ(inside.hits, 0);

    // Flowing polygon colours: all around the hue wheel near the pole.
    int hues[6] = {0, 0, 0, 0, 0, 0};
    screen.count(0.0, 120.0, [&](const Rgb& p) {
        const int mx = std::max({p.r, p.g, p.b}), mn = std::min({p.r, p.g, p.b});
        if (mx < 100 || mx - mn < 60) return false;
        double h = 0.0;
        if (mx == p.r)
            h = std::fmod((p.g - p.b) / double(mx - mn) + 6.0, 6.0);
        else if (mx == p.g)
            h = (p.b - p.r) / double(mx - mn) + 2.0;
        else
            h = (p.r - p.g) / double(mx - mn) + 4.0;
        ++hues[std::min(5, int(h))];
        return true;
    });
    for (int h = 0; h < 6; ++h) EXPECT_GT(hues[h], 50) << "hue sextant " << h;

    // Red points and black lines: taking either away takes its pixels away.
    const int red = screen.count(0.0, kInside, isRed).hits;
    const int dark = screen.count(0.0, 160.0, isDark).hits;
    s.setPointsVisible(false);
    screen.frame(s);
    const int redWithoutPoints = screen.count(0.0, kInside, isRed).hits;
    s.setPointsVisible(true);
    s.setLinesVisible(false);
    screen.frame(s);
    const int darkWithoutLines = screen.count(0.0, 160.0, isDark).hits;
    EXPECT_GT(red, redWithoutPoints + 500);
    EXPECT_GT(dark, 1000);
    EXPECT_LT(darkWithoutLines, dark / 10);
}

// The start-up state after `frames` frames: the default sphere of 4181
// points growing at the default speed from an empty ring, then frozen.
void growFromStart(FibSurface& s, int frames) {
    s.setPointCount(4181);
    for (int f = 0; f < frames; ++f) s.update();
    s.setGrowthSpeed(0.0);
}

// Every live point of every adaptive family strip joined in ring order, one
// glBegin/glEnd pair per strip that has a live point: the spiral mesh the
// eye expects of a sphere that has no live point on its southern half yet.
void drawLiveFamilyStrips(const FibSurface& s) {
    const int n = s.points.size(), N = s.points.count();
    glDisable(GL_LIGHTING);
    glLineWidth(1.0f);
    glColor3f(0.0f, 0.0f, 0.0f);
    for (const SpiralFamily& f : s.families) {
        const int step = fibonacci(static_cast<unsigned>(f.fib));
        // An open zone runs to its mirror image or to the last live point.
        const int last = f.last >= 0 ? f.last : std::min(N - f.first - 1, n - 1);
        for (int j = 0; j < step && f.first + j <= last; ++j) {
            glBegin(GL_LINE_STRIP);
            for (int u = f.first + j; u <= last; u += step)
                glVertex3dv(s.points.position(u).data());
            glEnd();
        }
    }
}

// The first view after start-up: lines only on a sphere a few seconds into
// its growth. Its closed families have nothing to draw on the southern half
// yet, and the inner part must still show every spiral line, in each of the
// three line-colour modes.
TEST(SurfacePixels, GrowingSphereShowsItsInnerSpiralMesh) {
    Screen screen;
    FibSurface s;
    growFromStart(s, 300);  // five seconds at sixty frames a second
    s.setPointsVisible(false);
    s.setPolygonsVisible(false);
    const int n = s.points.size(), N = s.points.count();
    ASSERT_LT(n, (N + 1) / 2);
    int closedFamilies = 0;
    for (const SpiralFamily& f : s.families) closedFamilies += f.last >= 0;
    ASSERT_GE(closedFamilies, 3);

    // The inner disc, without the centre figures (about 40 pixels across).
    constexpr double kStar = 50.0, kInner = 130.0;
    auto isLine = [](const Rgb& p) { return !isBackground(p); };
    screen.frame([&] { drawLiveFamilyStrips(s); });
    screen.save("growing-sphere-mesh.ppm");
    const auto mesh = screen.count(kStar, kInner, isLine);
    EXPECT_GT(mesh.hits, mesh.total / 10);  // a dense mesh to compare with

    const struct {
        const char* name;
        std::function<void()> use;
    } modes[] = {
        {"black lines", [&] { s.setLineColour(Vec<float, 3>(0.0f, 0.0f, 0.0f)); }},
        {"colour flow", [&] { s.useLineColourFlow(); }},
        {"marker colours", [&] { s.useLineMarkerColour(); }},
    };
    for (const auto& mode : modes) {
        SCOPED_TRACE(mode.name);
        mode.use();
        screen.frame(s);
        screen.save(std::string("growing-sphere-") + mode.name + ".ppm");
        const int drawn = screen.count(kStar, kInner, isLine).hits;
        EXPECT_GT(drawn, mesh.hits * 97 / 100);
        EXPECT_LT(drawn, mesh.hits * 103 / 100);
    }
}

// The polygons lie just behind the lines on them: on the plane, where both
// are at the same depth, every line pixel stays a line pixel.
TEST(SurfacePixels, PolygonsStayBehindTheirLines) {
    Screen screen;
    FibSurface s;
    growFull(s, 4181, false);
    s.setPointsVisible(false);
    s.setPolygonsVisible(false);
    screen.frame(s);
    const auto lineMask = screen.mask(isDark);
    s.setPolygonsVisible(true);
    screen.frame(s);
    const auto full = screen.mask(isDark);
    int lines = 0, kept = 0;
    for (std::size_t i = 0; i < lineMask.size(); ++i) {
        lines += lineMask[i];
        kept += lineMask[i] && full[i];
    }
    EXPECT_GT(lines, 10000);
    EXPECT_GT(kept, lines * 99 / 100);
}

TEST(SurfacePixels, PlanePatternFillsTheDisc) {
    Screen screen;
    FibSurface s;
    growFull(s, 4181, false);
    for (bool adaptive : {true, false}) {
        SCOPED_TRACE(adaptive ? "adaptive" : "fixed");
        s.adaptive = adaptive;
        screen.frame(s);
        screen.save(adaptive ? "plane-adaptive.ppm" : "plane-fixed.ppm");
        const auto outside = screen.count(260.0, 1e9, isBackground);
        EXPECT_EQ(outside.hits, outside.total);
        // Polygons face the viewer above the disc, so nothing of the
        // background shows through near the centre.
        EXPECT_EQ(screen.count(10.0, 200.0, isBackground).hits, 0);
    }
}

// Front faces of every polygon pass point outwards: with lines and points off
// the lit sphere is bright where it faces the light at the viewer.
TEST(SurfacePixels, PolygonsShowTheirLitFrontFaces) {
    Screen screen;
    FibSurface s;
    growFull(s, 4181, true);
    s.setLinesVisible(false);
    s.setPointsVisible(false);
    s.setPolygonColour(Vec<float, 3>(1.0f, 1.0f, 1.0f));
    for (bool adaptive : {true, false}) {
        SCOPED_TRACE(adaptive ? "adaptive" : "fixed");
        s.adaptive = adaptive;
        screen.frame(s);
        const auto bright = screen.count(
            0.0, 120.0, [](const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; });
        EXPECT_EQ(bright.hits, bright.total);
    }
}

TEST(SurfacePixels, LinesAloneInTheLineColour) {
    Screen screen;
    FibSurface s;
    growFull(s, 4181, true);
    s.setPolygonsVisible(false);
    s.setPointsVisible(false);
    s.setLineColour(Vec<float, 3>(0.0f, 1.0f, 0.0f));
    s.setLighting(false);
    for (bool adaptive : {true, false}) {
        SCOPED_TRACE(adaptive ? "adaptive" : "fixed");
        s.adaptive = adaptive;
        screen.frame(s);
        const auto green = screen.count(
            0.0, kInside, [](const Rgb& p) { return p.r == 0 && p.g == 255 && p.b == 0; });
        const auto background = screen.count(0.0, kInside, isBackground);
        EXPECT_EQ(green.hits + background.hits, green.total);  // nothing else
        EXPECT_GT(green.hits, green.total / 5);
        EXPECT_GT(background.hits, green.total / 20);  // lines, not a filled disc
    }
    // Lit, the lines keep their hue.
    s.setLighting(true);
    screen.frame(s);
    const auto other = screen.count(0.0, kInside, [](const Rgb& p) {
        return !isBackground(p) && (p.r != 0 || p.b != 0 || p.g == 0);
    });
    EXPECT_EQ(other.hits, 0);
}

// Points come after the lines: the sphere's depth test hides the far
// points behind the near lines, the plane never hides a point.
TEST(SurfacePixels, PointsBehindLinesHiddenOnSphereNeverOnPlane) {
    Screen screen;
    for (bool sphere : {true, false}) {
        SCOPED_TRACE(sphere ? "sphere" : "plane");
        FibSurface s;
        growFull(s, 4181, sphere);
        s.setPolygonsVisible(false);
        s.setLighting(false);
        s.lineWidth = 2;
        s.pointSize = 3;
        screen.frame(s);
        screen.save(sphere ? "points-lines-sphere.ppm" : "points-lines-plane.ppm");
        const auto withLines = screen.mask(isRed);
        s.setLinesVisible(false);
        screen.frame(s);
        const auto alone = screen.mask(isRed);
        int hidden = 0, shown = 0, added = 0;
        for (std::size_t i = 0; i < alone.size(); ++i) {
            hidden += alone[i] && !withLines[i];
            shown += alone[i] && withLines[i];
            added += withLines[i] && !alone[i];
        }
        EXPECT_EQ(added, 0);
        EXPECT_GT(shown, 1000);
        if (sphere) {
            EXPECT_GT(hidden, 1000);
        } else {
            EXPECT_EQ(hidden, 0);
        }
    }
}

// Vertex arrays and immediate mode give the very same pixels: a table of
// scenes, each drawn both ways from the same state. GL's current colour and
// normal after the frame must agree too: the next frame's first pass, or
// other drawing, starts from them.
struct Scene {
    const char* name;
    int n;
    bool sphere;
    int density;  // 0 uniform, 1 natural, 2 slow central growth
    enum { all, points, lines, polygons } layers;
    enum { fixed, marker, flow } colours;
    bool flat;      // flat-shaded lines and polygons
    bool adaptive;  // adaptive families, else fixed spirals
    int grown;      // live points: 0 for a full ring, else from the start-up growth
    bool lit = true;
};

void setUp(FibSurface& s, const Scene& c) {
    if (c.density == 1) s.setDensityNatural();
    if (c.density == 2) s.setSlowCentralGrowth();
    s.setAdaptiveSpirals(c.adaptive);
    if (c.grown == 0) {
        growFull(s, c.n, c.sphere);
    } else {
        s.setSphereMapping(c.sphere);
        s.setPointCount(c.n);
        s.setGrowthSpeed(0.1);
        while (s.points.size() < c.grown) s.update();
        s.setGrowthSpeed(0.0);
    }
    s.setPointsVisible(c.layers == Scene::all || c.layers == Scene::points);
    s.setLinesVisible(c.layers == Scene::all || c.layers == Scene::lines);
    s.setPolygonsVisible(c.layers == Scene::all || c.layers == Scene::polygons);
    switch (c.colours) {
        case Scene::fixed:
            s.setPointColour(Vec<float, 3>(0.9f, 0.2f, 0.1f));
            s.setLineColour(Vec<float, 3>(0.1f, 0.3f, 0.2f));
            s.setPolygonColour(Vec<float, 3>(0.7f, 0.8f, 0.3f));
            break;
        case Scene::marker:
            s.useLineMarkerColour();
            s.usePolygonMarkerColour();
            break;
        case Scene::flow:
            s.usePointColourFlow();
            s.useLineColourFlow();
            s.usePolygonColourFlow();
            break;
    }
    s.setLineFlatShading(c.flat);
    s.setPolygonFlatShading(c.flat);
    s.setLighting(c.lit);
    s.lineWidth = 2;
    s.pointSize = 4;
}

TEST(SurfacePixels, ArraysDrawWhatImmediateModeDraws) {
    using S = Scene;
    const Scene scenes[] = {
        {"default sphere", 4181, true, 0, S::all, S::flow, false, true, 0},
        {"plane natural marker flat fixed", 4181, false, 1, S::all, S::marker, true, false, 0},
        {"sphere slow fixed colours", 4181, true, 2, S::all, S::fixed, false, false, 0},
        {"sphere slow adaptive marker", 10946, true, 2, S::all, S::marker, false, true, 0},
        {"sphere points flow", 4181, true, 0, S::points, S::flow, false, true, 0},
        {"plane lines marker adaptive", 4181, false, 0, S::lines, S::marker, false, true, 0},
        {"sphere lines flow flat fixed", 4181, true, 1, S::lines, S::flow, true, false, 0},
        {"sphere polygons marker adaptive", 4181, true, 0, S::polygons, S::marker, false, true, 0},
        {"sphere polygons marker fixed", 4181, true, 0, S::polygons, S::marker, true, false, 0},
        {"plane polygons flow adaptive", 4181, false, 2, S::polygons, S::flow, false, true, 0},
        {"unlit sphere fixed colours", 4181, true, 0, S::all, S::fixed, false, true, 0, false},
        {"growing sphere lines marker", 4181, true, 0, S::lines, S::marker, false, true, 900},
        {"growing sphere all flow", 4181, true, 0, S::all, S::flow, true, true, 1500},
        {"big sphere", 99999, true, 0, S::all, S::flow, false, true, 0},
        {"big plane natural marker", 99999, false, 1, S::all, S::marker, true, true, 0},
        {"big sphere fixed spirals", 99999, true, 2, S::all, S::fixed, false, false, 0},
        // The centre figures appear at 14 points; the pole's copy with a full
        // sphere. Fewer points leave quads reaching past the ring.
        {"13-point sphere", 13, true, 0, S::all, S::flow, false, true, 0},
        {"14-point sphere", 14, true, 0, S::all, S::marker, false, true, 0},
        {"15-point plane", 15, false, 0, S::all, S::flow, false, true, 0},
        {"14-point sphere fixed", 14, true, 0, S::all, S::marker, true, false, 0},
        {"2-point sphere", 2, true, 0, S::all, S::flow, false, true, 0},
    };
    Screen screen;
    for (const Scene& c : scenes) {
        SCOPED_TRACE(c.name);
        FibSurface s;
        setUp(s, c);
        struct Frame {
            std::vector<std::uint8_t> pixels;
            GLfloat colour[4], normal[3];
        };
        auto draw = [&](FibSurface::Drawing how) {
            s.drawing = how;
            // Something else current before the frame, as the channel's
            // other passes leave it.
            glColor3f(0.25f, 0.5f, 0.75f);
            glNormal3f(0.0f, 1.0f, 0.0f);
            screen.frame([&] { s.drawPrimitives(); });
            Frame f;
            f.pixels = screen.pixels();
            glGetFloatv(GL_CURRENT_COLOR, f.colour);
            glGetFloatv(GL_CURRENT_NORMAL, f.normal);
            return f;
        };
        const Frame immediate = draw(FibSurface::Drawing::immediate);
        const Frame arrays = draw(FibSurface::Drawing::arrays);
        int differ = 0, drawn = 0;
        for (std::size_t i = 0; i < immediate.pixels.size(); i += 4) {
            differ +=
                !std::equal(&immediate.pixels[i], &immediate.pixels[i + 3], &arrays.pixels[i]);
            drawn += !isBackground(
                Rgb{immediate.pixels[i], immediate.pixels[i + 1], immediate.pixels[i + 2]});
        }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(drawn, c.n < 100 ? 10 : 1000);  // a picture to compare
        for (int k = 0; k < 4; ++k) EXPECT_EQ(arrays.colour[k], immediate.colour[k]) << k;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(arrays.normal[k], immediate.normal[k]) << k;
        if (differ != 0) screen.save(std::string("arrays-") + c.name + ".ppm");
    }
}

// Once the pattern is full, the arrays of one frame serve the next: the
// frame after draws from the very same memory, or the same buffer objects
// where the context has them (a pointer is then an offset into the buffer).
TEST(SurfacePixels, ArraysAreKeptFromFrameToFrame) {
    Screen screen;
    FibSurface s;
    growFull(s, 4181, true);
    s.drawing = FibSurface::Drawing::arrays;
    struct Source {
        void* pointer = nullptr;
        GLint buffer = 0;
        bool operator==(const Source&) const = default;
    };
    auto arrays = [&] {
        screen.frame([&] { s.drawPrimitives(); });
        std::array<Source, 2> p{};
        glGetPointerv(GL_VERTEX_ARRAY_POINTER, &p[0].pointer);
        glGetIntegerv(GL_VERTEX_ARRAY_BUFFER_BINDING, &p[0].buffer);
        // The flowing polygons' colours.
        glGetPointerv(GL_COLOR_ARRAY_POINTER, &p[1].pointer);
        glGetIntegerv(GL_COLOR_ARRAY_BUFFER_BINDING, &p[1].buffer);
        return p;
    };
    arrays();
    const auto second = arrays();
    for (const Source& a : second) EXPECT_TRUE(a.pointer != nullptr || a.buffer != 0);
    EXPECT_EQ(arrays(), second);
}

}  // namespace
