// The exact GL command stream of the surface drawing, recorded by the
// recording GL layer.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>

#include "phyllotaxis/FibSurface.h"
#include "tests/phyllotaxis/GlStream.h"
#include "tests/support/GrowSurface.h"
#include "tests/support/RecordingGL.h"

namespace {

using Call = RecordingGL::Call;

std::string describe(const Call& c) {
    std::string s(c.name);
    s += '(';
    for (std::size_t i = 0; i < c.argCount; ++i) {
        if (i) s += ", ";
        s += std::to_string(c.arg(i));
    }
    return s + ')';
}

struct Expected {
    const char* name;
    std::vector<double> args;
};

void expectCalls(const std::vector<Call>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i) + ": " + describe(got[i]));
        EXPECT_EQ(got[i].name, want[i].name);
        ASSERT_EQ(got[i].argCount, want[i].args.size());
        for (std::size_t a = 0; a < want[i].args.size(); ++a)
            EXPECT_EQ(got[i].arg(a), want[i].args[a]) << "argument " << a;
    }
}

void expectVec(const Vec3d& got, const Vec3d& want, double tol = 0.0) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tol) << "component " << i;
}

Vec3d colourOf(const float (&c)[3]) {
    return Vec3d(c[0], c[1], c[2]);
}
Vec3d colourOf(const Vec<float, 3>& c) {
    return Vec3d(c[0], c[1], c[2]);
}

const Vec3d kOrigin(0.0, 0.0, 0.0);

const float kMarkers[8][3] = {{1, 0, 0},    {1, 0.6f, 0}, {1, 1, 0},    {0, 1, 0},
                              {0, 1, 0.9f}, {0, 0.4f, 1}, {0.6f, 0, 1}, {1, 0, 0.6f}};

std::size_t countMode(const std::vector<Primitive>& ps, int mode) {
    std::size_t k = 0;
    for (const auto& p : ps) k += p.mode == mode;
    return k;
}

// ---------------------------------------------------------------------------
// Render state, its restoration and the pass order

struct StateCase {
    bool sphere;
    bool lineLighting, lineFlat, polygonLighting, polygonFlat;
    bool linesVisible, pointsVisible, polygonsVisible;
};

std::vector<Expected> lighting(bool on, bool flat) {
    std::vector<Expected> v;
    if (on) {
        v.push_back({"glEnable", {GL_LIGHTING}});
        v.push_back({"glEnable", {GL_COLOR_MATERIAL}});
        v.push_back({"glColorMaterial", {GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE}});
    } else {
        v.push_back({"glDisable", {GL_LIGHTING}});
    }
    v.push_back({"glShadeModel", {flat ? double(GL_FLAT) : double(GL_SMOOTH)}});
    return v;
}

class StateTest : public ::testing::TestWithParam<StateCase> {};

// The calls outside the primitives, on a ring of ten points where the
// adaptive passes draw no centre figure and exactly one polygon band.
TEST_P(StateTest, SetsUpDrawsInOrderAndRestores) {
    const StateCase& k = GetParam();
    FibSurface s;
    growTo(s, 4181, 10, k.sphere);
    ASSERT_EQ(s.families.size(), 3u);
    s.lineLighting = k.lineLighting;
    s.lineFlat = k.lineFlat;
    s.polygonLighting = k.polygonLighting;
    s.polygonFlat = k.polygonFlat;
    s.linesVisible = k.linesVisible;
    s.pointsVisible = k.pointsVisible;
    s.polygonsVisible = k.polygonsVisible;
    s.polygonFlow = false;
    s.lineWidth = 4;
    s.pointSize = 7;
    s.lineColour = Vec<float, 3>(0.25f, 0.5f, 0.75f);
    s.pointColour = Vec<float, 3>(0.1f, 0.2f, 0.3f);
    s.polygonColour = Vec<float, 3>(0.9f, 0.8f, 0.7f);

    RecordingGL::clear();
    s.drawPrimitives();

    auto f = [](float x) { return double(x); };
    std::vector<Expected> want = {
        {"glPushAttrib", {GL_POLYGON_BIT}},
        {"glPushAttrib", {GL_DEPTH_BUFFER_BIT}},
        {"glPushAttrib", {GL_LIGHTING_BIT}},
        {"glDepthFunc", {GL_LESS}},
        {"glEnable", {GL_POLYGON_OFFSET_FILL}},
        {"glPolygonOffset", {5.0, 5.0}},
        {"glEnable", {GL_CULL_FACE}},
        {"glCullFace", {GL_BACK}},
        {"glFrontFace", {GL_CCW}},
    };
    for (auto& e : lighting(k.lineLighting, k.lineFlat)) want.push_back(e);
    if (k.linesVisible) {
        want.push_back({"glLineWidth", {4.0}});
        want.push_back({"glColor3fv", {f(0.25f), f(0.5f), f(0.75f)}});
    }
    want.push_back({"glDepthFunc", {k.sphere ? double(GL_LEQUAL) : double(GL_ALWAYS)}});
    if (k.pointsVisible) {
        want.push_back({"glPointSize", {7.0}});
        want.push_back({"glColor3fv", {f(0.1f), f(0.2f), f(0.3f)}});
    }
    want.push_back({"glDepthFunc", {GL_LESS}});
    for (auto& e : lighting(k.polygonLighting, k.polygonFlat)) want.push_back(e);
    if (k.polygonsVisible) {
        want.push_back({"glColor3fv", {f(0.9f), f(0.8f), f(0.7f)}});
        want.push_back({"glFrontFace", {GL_CW}});  // centre figures
        want.push_back({"glFrontFace", {GL_CW}});  // the one band: 8-spirals, even index
    }
    want.push_back({"glPopAttrib", {}});
    want.push_back({"glPopAttrib", {}});
    want.push_back({"glPopAttrib", {}});
    expectCalls(stateCalls(RecordingGL::calls()), want);

    // Each pass draws its own primitives and nothing else.
    const Passes p = splitPasses(RecordingGL::calls());
    EXPECT_EQ(p.lines.empty(), !k.linesVisible);
    EXPECT_EQ(p.points.size(), k.pointsVisible ? 1u : 0u);
    EXPECT_EQ(p.polygons.empty(), !k.polygonsVisible);
    for (const auto& l : p.lines) EXPECT_EQ(l.mode, GL_LINE_STRIP);
    for (const auto& t : p.polygons) EXPECT_EQ(t.mode, GL_TRIANGLE_STRIP);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, StateTest,
    ::testing::Values(StateCase{true, true, false, true, false, true, true, true},
                      StateCase{false, true, false, true, false, true, true, true},
                      StateCase{true, false, true, true, false, true, true, true},
                      StateCase{false, true, false, false, true, true, true, true},
                      StateCase{true, false, false, false, false, false, true, false},
                      StateCase{false, true, true, true, true, true, false, true},
                      StateCase{true, true, false, true, false, false, false, false}));

TEST(SurfaceDraw, DrawRunsTheFrameDrawingOnce) {
    FibSurface s;
    growFull(s, 200, true);
    RecordingGL::clear();
    s.drawPrimitives();
    const std::vector<Call> direct = RecordingGL::calls();

    RecordingGL::clear();
    s.draw();  // growth is frozen, so the same frame again
    std::vector<Call> viaDraw;
    for (const auto& c : RecordingGL::calls())
        if (!c.is("glGetFloatv")) viaDraw.push_back(c);
    ASSERT_EQ(viaDraw.size(), direct.size());
    for (std::size_t i = 0; i < direct.size(); ++i) {
        ASSERT_EQ(viaDraw[i].name, direct[i].name) << i;
        ASSERT_EQ(viaDraw[i].args, direct[i].args) << i;
    }
}

// ---------------------------------------------------------------------------
// Colour rules and the vertex rule

TEST(SurfaceDraw, FixedColourPassesSendNoColourOfTheirOwn) {
    for (bool adaptive : {true, false}) {
        SCOPED_TRACE(adaptive ? "adaptive" : "fixed");
        FibSurface s;
        growFull(s, 4181, true);
        s.adaptive = adaptive;
        s.polygonFlow = false;
        s.lineColour = Vec<float, 3>(0.0f, 0.5f, 0.0f);
        s.polygonColour = Vec<float, 3>(0.5f, 0.0f, 0.5f);
        RecordingGL::clear();
        s.drawPrimitives();
        const auto& calls = RecordingGL::calls();
        const Passes p = splitPasses(calls);
        // One colour per pass: the fixed colour set before it.
        int colours[3] = {0, 0, 0};
        const std::size_t bounds[4] = {p.linesBegin, p.pointsBegin, p.polygonsBegin, p.end};
        for (int pass = 0; pass < 3; ++pass)
            for (std::size_t i = bounds[pass]; i < bounds[pass + 1]; ++i)
                colours[pass] += calls[i].is("glColor3fv") || calls[i].is("glColor3d");
        EXPECT_EQ(colours[0], 1);
        EXPECT_EQ(colours[1], 1);
        EXPECT_EQ(colours[2], 1);
        ASSERT_FALSE(p.lines.empty());
        ASSERT_FALSE(p.polygons.empty());
        for (const auto& l : p.lines) {
            ASSERT_EQ(l.colourCalls, 0);
            expectVec(l.vertices.at(0).colour, colourOf(s.lineColour));
        }
        for (const auto& q : p.polygons) ASSERT_EQ(q.colourCalls, 0);
        expectVec(p.points.at(0).vertices.at(0).colour, colourOf(s.pointColour));
        expectVec(p.polygons.back().vertices.at(0).colour, colourOf(s.polygonColour));
    }
}

// With period 1 the flow value of every point is its serial number plus the
// offset, so the whole pass takes the colour of the offset's fraction.
TEST(SurfaceDraw, FlowColourIsAHueWheelOfTheOffsetsFraction) {
    const struct {
        double offset;
        Vec3d colour;
    } cases[] = {
        {0.5, Vec3d(0.0, 1.0, 1.0)},      {-0.25, Vec3d(0.5, 0.0, 1.0)},
        {1.0, Vec3d(1.0, 0.0, 0.0)},      {0.0, Vec3d(1.0, 0.0, 0.0)},
        {1.0 / 12, Vec3d(1.0, 0.5, 0.0)}, {0.25, Vec3d(0.5, 1.0, 0.0)},
        {5.0 / 12, Vec3d(0.0, 1.0, 0.5)}, {7.0 / 12, Vec3d(0.0, 0.5, 1.0)},
        {0.9, Vec3d(1.0, 0.0, 0.6)},      {-1e-17, Vec3d(1.0, 0.0, 0.0)},
    };
    FibSurface s;
    growFull(s, 300, false);
    s.period = 1.0;
    s.pointFlow = true;
    for (const auto& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset));
        s.pointFlowOffset = c.offset;
        const Passes p = recordFrame(s);
        ASSERT_EQ(p.points.size(), 1u);
        ASSERT_EQ(p.points[0].vertices.size(), 300u);
        for (const auto& v : p.points[0].vertices) expectVec(v.colour, c.colour, 1e-9);
    }
}

// Each kind flows with its own flag and offset, and the flow value reads the
// serial number of the vertex's ring position (0 for the newest and the
// oldest point). Period 1/4 and offset 1/64 keep every value exact:
// x = number / 4 + 1 / 256.
TEST(SurfaceDraw, FlowColourFollowsSerialNumberAndKindOffset) {
    const Vec3d byNumberMod4[4] = {Vec3d(1.0, 0.0234375, 0.0), Vec3d(0.4765625, 1.0, 0.0),
                                   Vec3d(0.0, 0.9765625, 1.0), Vec3d(0.5234375, 0.0, 1.0)};
    FibSurface s;
    growFull(s, 500, false);
    s.points.advance(2.0);  // births on a full ring retire the oldest points
    s.adaptive = false;
    s.lineSpiralMask = 1u << 3;  // the 5-spirals
    s.polygonSpiralMask = 1u << 2;
    s.period = 0.25;
    s.pointFlow = s.lineFlow = s.polygonFlow = true;
    s.pointFlowOffset = s.lineFlowOffset = s.polygonFlowOffset = 0.5;

    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        s.pointFlowOffset = kind == 0 ? 1.0 / 64 : 0.5;
        s.lineFlowOffset = kind == 1 ? 1.0 / 64 : 0.5;
        s.polygonFlowOffset = kind == 2 ? 1.0 / 64 : 0.5;
        RecordingGL::clear();
        s.drawPrimitives();
        const auto& calls = RecordingGL::calls();
        const Passes p = splitPasses(calls);
        const std::vector<Primitive>& mine = kind == 0   ? p.points
                                             : kind == 1 ? p.lines
                                                         : p.polygons;
        const std::vector<Primitive>& other = kind == 0 ? p.lines : p.points;
        // Every vertex of the pass: its own flow colour, then normal, then vertex.
        const std::size_t from = kind == 0   ? p.pointsBegin
                                 : kind == 1 ? p.linesBegin
                                             : p.polygonsBegin;
        const std::size_t to = kind == 0 ? p.polygonsBegin : kind == 1 ? p.pointsBegin : p.end;
        std::size_t vertices = 0;
        for (std::size_t i = from; i < to; ++i) {
            if (!calls[i].is("glVertex3dv")) continue;
            ++vertices;
            ASSERT_TRUE(calls[i - 1].is("glNormal3f")) << i;
            ASSERT_TRUE(calls[i - 2].is("glColor3d")) << i;
        }
        EXPECT_GT(vertices, 0u);
        // Ring positions of the point pass are 0 .. n-1 in order; the lines and
        // polygons are checked through a map from position to serial number.
        std::map<std::tuple<double, double, double>, int> numberAt;
        for (int r = 0; r < s.points.size(); ++r) {
            const auto& q = s.points.position(r);
            numberAt[{q[0], q[1], q[2]}] = s.points.number(r);
        }
        for (const auto& prim : mine)
            for (const auto& v : prim.vertices) {
                const auto it = numberAt.find({v.pos[0], v.pos[1], v.pos[2]});
                const int number = it == numberAt.end() ? 0 : it->second;
                expectVec(v.colour, byNumberMod4[number % 4]);
            }
        // Another kind keeps its own offset 0.5: x = number/4 + 1/8.
        for (const auto& prim : other)
            for (const auto& v : prim.vertices) EXPECT_NE(v.colour, byNumberMod4[0]);
    }
    // The oldest and the newest point read as number 0, though their own
    // serial numbers would give other colours.
    const int last = s.points.size() - 1;
    ASSERT_EQ(s.points.size(), 500);
    ASSERT_NE(s.points.point(0).index % 4, 0);
    ASSERT_NE(s.points.point(last).index % 4, 0);
    s.pointFlowOffset = 1.0 / 64;
    const Passes p = recordFrame(s);
    expectVec(p.points[0].vertices.front().colour, byNumberMod4[0]);
    expectVec(p.points[0].vertices.back().colour, byNumberMod4[0]);
    EXPECT_NE(s.points.number(last - 1) % 4, 0);  // nor is it its neighbour's
}

TEST(SurfaceDraw, FibonacciWordBit) {
    const bool word[] = {false, true, false, true, true, false, true, false, true, true, false};
    for (unsigned n = 0; n < std::size(word); ++n)
        EXPECT_EQ(FibSurface::fibonacciWordBit(n), word[n]) << n;
}

TEST(SurfaceDraw, MarkerColourTableAndDimming) {
    FibSurface s;
    for (int k = 0; k < 20; ++k) {
        SCOPED_TRACE("family " + std::to_string(k));
        const float(&c)[3] = kMarkers[(k + 6) % 8];
        RecordingGL::clear();
        s.setMarkerColour(k, -1);
        s.setMarkerColour(k, 1);
        s.setMarkerColour(k, 0);
        s.setMarkerColour(k, 2);  // word bit of 2 is false: dimmed
        const auto& calls = RecordingGL::calls();
        ASSERT_EQ(calls.size(), 4u);
        for (const auto& call : calls) ASSERT_TRUE(call.is("glColor3fv"));
        expectVec(vec3(calls[0]), colourOf(c));
        expectVec(vec3(calls[1]), colourOf(c));
        const Vec3d dimmed(0.8f * c[0], 0.8f * c[1], 0.8f * c[2]);
        expectVec(vec3(calls[2]), dimmed);
        expectVec(vec3(calls[3]), dimmed);
    }
    // The 55-family is red and the 89-family orange.
    RecordingGL::clear();
    s.setMarkerColour(10, -1);
    s.setMarkerColour(11, -1);
    s.setMarkerColour(-1, -1);  // no family: nothing sent
    ASSERT_EQ(RecordingGL::calls().size(), 2u);
    expectVec(vec3(RecordingGL::calls()[0]), Vec3d(1.0, 0.0, 0.0));
    expectVec(vec3(RecordingGL::calls()[1]), Vec3d(1.0, double(0.6f), 0.0));
}

TEST(SurfaceDraw, NormalsOnSphereAndPlane) {
    for (bool sphere : {true, false}) {
        SCOPED_TRACE(sphere ? "sphere" : "plane");
        FibSurface s;
        growFull(s, 1000, sphere);
        const Passes lit = recordFrame(s);
        for (const auto* pass : {&lit.lines, &lit.points, &lit.polygons})
            for (const auto& prim : *pass)
                for (const auto& v : prim.vertices)
                    expectVec(v.normal, sphere ? v.pos : Vec3d(1.0, 1.0, 1.0));
        // The plane never sends glNormal3dv, the sphere never glNormal3f.
        for (const auto& c : RecordingGL::calls())
            ASSERT_FALSE(c.is(sphere ? "glNormal3f" : "glNormal3dv"));

        s.setLighting(false);
        recordFrame(s);
        for (const auto& c : RecordingGL::calls())
            ASSERT_FALSE(c.is("glNormal3f") || c.is("glNormal3dv"));
    }
}

// ---------------------------------------------------------------------------
// Points and the fixed-spiral passes

TEST(SurfaceDraw, PointsAreEveryLivePointInRingOrder) {
    FibSurface s;
    growTo(s, 4181, 777, true);
    const Passes p = recordFrame(s);
    ASSERT_EQ(p.points.size(), 1u);
    EXPECT_EQ(p.points[0].mode, GL_POINTS);
    ASSERT_EQ(p.points[0].vertices.size(), 777u);
    for (int i = 0; i < 777; ++i) expectVec(p.points[0].vertices[i].pos, s.points.position(i));
}

TEST(SurfaceDraw, FixedLinesAreSpiralsFromTheCentre) {
    for (bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere" : "plane");
        FibSurface s;
        growFull(s, 4181, sphere);
        s.adaptive = false;
        ASSERT_EQ(s.lineSpiralMask, 896u);
        const Passes p = recordFrame(s);
        ASSERT_EQ(p.lines.size(), 34u + 55u + 89u);
        const int n = s.points.size();
        std::size_t strip = 0;
        for (int step : {34, 55, 89})
            for (int j = 0; j < step; ++j, ++strip) {
                const Primitive& l = p.lines[strip];
                ASSERT_EQ(l.mode, GL_LINE_STRIP);
                std::vector<int> want = {0};
                for (int r = j; r < n; r += step) want.push_back(r);
                if (sphere) want.push_back(n - 1);  // the south pole closes a full sphere
                ASSERT_EQ(l.vertices.size(), want.size()) << "step " << step << " strip " << j;
                for (std::size_t v = 0; v < want.size(); ++v)
                    expectVec(l.vertices[v].pos, s.points.position(want[v]));
            }
    }
}

TEST(SurfaceDraw, FixedLinesOfASphereStillGrowingDoNotCloseAtThePole) {
    FibSurface s;
    growTo(s, 4181, 4000, true);
    s.adaptive = false;
    s.lineSpiralMask = 1u << 3;  // step 5
    const Passes p = recordFrame(s);
    ASSERT_EQ(p.lines.size(), 5u);
    for (int j = 0; j < 5; ++j) EXPECT_EQ(p.lines[j].vertices.size(), 1u + (4000 - j + 4) / 5);
}

TEST(SurfaceDraw, LineMarkerColoursEachFixedFamily) {
    FibSurface s;
    growFull(s, 4181, false);
    s.adaptive = false;
    s.useLineMarkerColour();
    s.lineSpiralMask = (1u << 8) | (1u << 9);  // 55 and 89
    RecordingGL::clear();
    s.drawPrimitives();
    const auto& calls = RecordingGL::calls();
    const Passes p = splitPasses(calls);
    ASSERT_EQ(p.lines.size(), 55u + 89u);
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        ASSERT_EQ(p.lines[i].colourCalls, 0);
        expectVec(p.lines[i].vertices[0].colour,
                  i < 55 ? Vec3d(1.0, 0.0, 0.0) : Vec3d(1.0, double(0.6f), 0.0));
    }
    // Set once per family, right before its first strip.
    int colours = 0;
    for (std::size_t i = p.linesBegin; i < p.pointsBegin; ++i) colours += calls[i].is("glColor3fv");
    EXPECT_EQ(colours, 3);  // the line colour, then one per family
    EXPECT_TRUE(calls[p.lines[0].beginCall - 1].is("glColor3fv"));
    EXPECT_TRUE(calls[p.lines[55].beginCall - 1].is("glColor3fv"));
}

TEST(SurfaceDraw, FixedPolygonsDrawOnlyTheLowestMaskBit) {
    FibSurface s;
    growFull(s, 4181, false);
    s.adaptive = false;
    s.polygonSpiralMask = 896;
    recordFrame(s);
    const std::vector<Call> many = RecordingGL::calls();
    s.polygonSpiralMask = 128;
    recordFrame(s);
    const std::vector<Call>& one = RecordingGL::calls();
    ASSERT_EQ(many.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) {
        ASSERT_EQ(many[i].name, one[i].name) << i;
        ASSERT_EQ(many[i].args, one[i].args) << i;
    }

    s.polygonSpiralMask = 0;
    RecordingGL::clear();
    s.drawPrimitives();
    const Passes none = splitPasses(RecordingGL::calls());
    EXPECT_TRUE(none.polygons.empty());
    int frontFaces = 0;
    for (const auto& c : RecordingGL::calls()) frontFaces += c.is("glFrontFace");
    EXPECT_EQ(frontFaces, 1);  // the set-up's only
}

struct QuadCase {
    bool sphere;
    unsigned bit;
    int a, b, c;
    int frontFace;
};

class FixedPolygonTest : public ::testing::TestWithParam<QuadCase> {};

TEST_P(FixedPolygonTest, CentreLatticeAndSouthernQuads) {
    const QuadCase& k = GetParam();
    FibSurface s;
    growFull(s, 4181, k.sphere);
    s.adaptive = false;
    s.polygonSpiralMask = (1u << k.bit) | (1u << 14);  // a higher bit changes nothing
    RecordingGL::clear();
    s.drawPrimitives();
    const auto& calls = RecordingGL::calls();
    const Passes p = splitPasses(calls);
    const int n = s.points.size();
    ASSERT_EQ(p.polygons.size(), k.sphere ? 3u : 2u);
    for (const auto& q : p.polygons) EXPECT_EQ(q.mode, GL_QUADS);
    EXPECT_TRUE(calls[p.polygons[0].beginCall - 1].is("glFrontFace"));
    EXPECT_EQ(calls[p.polygons[0].beginCall - 1].arg(0), k.frontFace);

    auto expectQuads = [&](const Primitive& prim, const std::vector<std::array<int, 4>>& quads) {
        ASSERT_EQ(prim.vertices.size(), 4 * quads.size());
        for (std::size_t q = 0; q < quads.size(); ++q)
            for (int corner = 0; corner < 4; ++corner)
                expectVec(prim.vertices[4 * q + corner].pos, s.points.position(quads[q][corner]));
    };
    // The centre fan: i from -B (earlier i would reach no point at all).
    std::vector<std::array<int, 4>> centre, lattice, south;
    for (int i = -k.b; i < 0; ++i)
        centre.push_back({std::max(i, 0), std::max(i + k.a, 0), i + k.c, i + k.b});
    for (int i = 0; i < n - k.c; ++i) lattice.push_back({i, i + k.a, i + k.c, i + k.b});
    for (int i = n - k.c; i < n; ++i)
        if (i + k.a <= n - 1)
            south.push_back({i, i + k.a, std::min(i + k.c, n - 1), std::min(i + k.b, n - 1)});
    expectQuads(p.polygons[0], centre);
    expectQuads(p.polygons[1], lattice);
    if (k.sphere) {
        EXPECT_EQ(south.size(), std::size_t(k.b));
        expectQuads(p.polygons[2], south);
    }
}

INSTANTIATE_TEST_SUITE_P(Masks, FixedPolygonTest,
                         ::testing::Values(QuadCase{false, 7, 21, 34, 55, GL_CW},
                                           QuadCase{true, 7, 21, 34, 55, GL_CW},
                                           QuadCase{true, 8, 34, 55, 89, GL_CCW},
                                           QuadCase{false, 0, 1, 1, 2, GL_CCW},
                                           QuadCase{true, 3, 3, 5, 8, GL_CW}));

TEST(SurfaceDraw, FixedPolygonMarkerShadesEachVertexByItsNumber) {
    FibSurface s;
    growFull(s, 4181, false);
    s.adaptive = false;
    s.usePolygonMarkerColour();
    ASSERT_EQ(s.polygonSpiralMask, 256u);  // 55-spirals: k = 10, red; A 34, B 55, C 89
    RecordingGL::clear();
    s.drawPrimitives();
    const auto& calls = RecordingGL::calls();
    const Passes p = splitPasses(calls);
    // The full marker colour comes before the first block, then one colour
    // per vertex.
    EXPECT_TRUE(calls[p.polygons[0].beginCall - 2].is("glColor3fv"));
    expectVec(vec3(calls[p.polygons[0].beginCall - 2]), Vec3d(1.0, 0.0, 0.0));
    const Primitive& lattice = p.polygons.at(1);
    EXPECT_EQ(lattice.colourCalls, int(lattice.vertices.size()));
    const Vec3d full(1.0, 0.0, 0.0), dim(double(0.8f), 0.0, 0.0);
    int dimmed = 0;
    for (std::size_t v = 0; v < lattice.vertices.size(); ++v) {
        const int i = int(v / 4);
        const int corner[4] = {i, i + 34, i + 89, i + 55};
        const int shade = s.points.number(corner[v % 4]) % 55 % 2;
        expectVec(lattice.vertices[v].colour, shade ? full : dim);
        dimmed += !shade;
    }
    EXPECT_GT(dimmed, 1000);
    // Order within a vertex: marker colour, normal, position.
    for (std::size_t i = lattice.beginCall + 1; i < lattice.beginCall + 40; i += 3) {
        EXPECT_TRUE(calls[i].is("glColor3fv"));
        EXPECT_TRUE(calls[i + 1].is("glNormal3f"));
        EXPECT_TRUE(calls[i + 2].is("glVertex3dv"));
    }
}

// Positions beyond the live points are sent as the origin, coloured as
// serial number 0, with the origin as their normal on the sphere.
TEST(SurfaceDraw, PositionsOutsideTheLiveRangeAreTheOrigin) {
    for (bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere" : "plane");
        FibSurface s;
        growTo(s, 4181, 10, sphere);
        s.adaptive = false;
        s.polygonSpiralMask = 128;  // C = 55, far beyond ten points
        s.period = 0.25;
        s.polygonFlowOffset = 1.0 / 64;  // number 0: x = 1/256, colour (1, 6/256, 0)
        const Passes p = recordFrame(s);
        ASSERT_EQ(p.polygons.size(), 1u);  // no lattice cell yet, so no block for them
        const Primitive& centre = p.polygons[0];
        ASSERT_EQ(centre.vertices.size(), 4u * 34);
        for (std::size_t v = 2; v < centre.vertices.size(); v += 4) {  // corner i + C
            const RecordedVertex& x = centre.vertices[v];
            expectVec(x.pos, kOrigin);
            expectVec(x.colour, Vec3d(1.0, 0.0234375, 0.0));
            if (sphere) expectVec(x.normal, kOrigin);
        }
    }
}

// ---------------------------------------------------------------------------
// Adaptive passes

const int kCentreLines[3][18] = {{7, 4, 0, 3, 11, 6, 1, 9, 4, 12, 7, 2, 10, 5, 13, 8, 3, 6},
                                 {8, 5, 0, 1, 4, 2, 5, 3, 1},
                                 {0, 2}};
const std::size_t kCentreLineSizes[3] = {18, 9, 2};
const int kCentreLineModes[3] = {GL_LINE_STRIP, GL_LINE_STRIP, GL_LINES};
const int kCentrePolygons[3][7] = {
    {4, 9, 1, 0, 2, 7, 12}, {5, 10, 2, 0, 3, 8, 13}, {0, 1, 3, 6, 11}};
const std::size_t kCentrePolygonSizes[3] = {7, 7, 5};
const int kCentrePolygonModes[3] = {GL_TRIANGLE_FAN, GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP};

// Whether prims[at..at+2] are the three centre figures, mirrored or not.
void expectCentreFigures(const FibSurface& s, const std::vector<Primitive>& prims, std::size_t at,
                         bool lines, bool mirrored) {
    const int N = s.points.count();
    ASSERT_GE(prims.size(), at + 3);
    for (int f = 0; f < 3; ++f) {
        const Primitive& prim = prims[at + f];
        EXPECT_EQ(prim.mode, lines ? kCentreLineModes[f] : kCentrePolygonModes[f]);
        const std::size_t size = lines ? kCentreLineSizes[f] : kCentrePolygonSizes[f];
        ASSERT_EQ(prim.vertices.size(), size);
        for (std::size_t v = 0; v < size; ++v) {
            const int r = lines ? kCentreLines[f][v] : kCentrePolygons[f][v];
            expectVec(prim.vertices[v].pos, s.points.position(mirrored ? N - 1 - r : r));
        }
    }
}

bool startsWithCentreLines(const std::vector<Primitive>& lines) {
    return lines.size() >= 3 && lines[0].vertices.size() == 18 && lines[1].vertices.size() == 9 &&
           lines[2].mode == GL_LINES;
}

TEST(SurfaceDraw, CentreFiguresNeedFourteenPoints) {
    for (int n : {13, 14}) {
        SCOPED_TRACE(std::to_string(n) + " points");
        FibSurface s;
        growFull(s, n, false);
        const Passes p = recordFrame(s);
        if (n == 14) {
            expectCentreFigures(s, p.lines, 0, true, false);
            expectCentreFigures(s, p.polygons, 0, false, false);
        } else {
            EXPECT_FALSE(startsWithCentreLines(p.lines));
            // Only the family passes: strips of 5, 8 and 13 spirals, one band
            // of 8. The last 13-spiral would start at ring position 13, which
            // is not alive: no strip for it.
            EXPECT_EQ(p.lines.size(), 5u + 8u + 12u);
            EXPECT_EQ(countMode(p.lines, GL_LINE_STRIP), p.lines.size());
            EXPECT_EQ(p.polygons.size(), 8u);
            EXPECT_EQ(countMode(p.polygons, GL_TRIANGLE_STRIP), 8u);
        }
    }
}

TEST(SurfaceDraw, CentreFiguresKeepTheFixedColourUnderMarkers) {
    FibSurface s;
    growFull(s, 4181, false);
    s.useLineMarkerColour();
    s.usePolygonMarkerColour();
    s.lineColour = Vec<float, 3>(0.25f, 0.25f, 0.25f);
    s.polygonColour = Vec<float, 3>(0.75f, 0.75f, 0.75f);
    RecordingGL::clear();
    s.drawPrimitives();
    const auto& calls = RecordingGL::calls();
    const Passes p = splitPasses(calls);
    expectCentreFigures(s, p.lines, 0, true, false);
    expectCentreFigures(s, p.polygons, 0, false, false);
    for (int f = 0; f < 3; ++f) {
        for (const auto& v : p.lines[f].vertices) expectVec(v.colour, colourOf(s.lineColour));
        for (const auto& v : p.polygons[f].vertices) expectVec(v.colour, colourOf(s.polygonColour));
    }
    // The family lines after them do take marker colours: family 5 first.
    expectVec(p.lines[3].vertices[0].colour, Vec3d(0.0, 1.0, 0.0));
}

TEST(SurfaceDraw, FamilyLinesOnAFullPlane) {
    FibSurface s;
    growFull(s, 4181, false);
    s.useLineMarkerColour();
    const int n = s.points.size();
    const Passes p = recordFrame(s);
    std::size_t at = 3;  // after the centre figures
    bool sawOpen89 = false;
    for (const SpiralFamily& f : s.families) {
        const int step = fibonacci(static_cast<unsigned>(f.fib));
        const int last = f.last < 0 ? n - 1 : f.last;
        sawOpen89 |= step == 89 && f.last < 0;
        for (int j = 0; j < step; ++j, ++at) {
            ASSERT_LT(at, p.lines.size());
            const Primitive& l = p.lines[at];
            ASSERT_EQ(l.mode, GL_LINE_STRIP);
            std::size_t v = 0;
            for (int u = f.first + j; u <= last; u += step, ++v) {
                ASSERT_LT(v, l.vertices.size());
                expectVec(l.vertices[v].pos, s.points.position(u));
                expectVec(l.vertices[v].colour, colourOf(kMarkers[(f.fib + 6) % 8]));
            }
            EXPECT_EQ(v, l.vertices.size());
        }
    }
    EXPECT_EQ(at, p.lines.size());
    EXPECT_TRUE(sawOpen89);  // the open 89-family runs to the outermost point
}

// With the three initial families only the middle one (A 5, B 8, C 13) has
// polygons, and as the last band its strips stop at the zone's end.
TEST(SurfaceDraw, ThreeFamiliesDrawOneLastBand) {
    FibSurface s;
    growFull(s, 20, false);
    ASSERT_EQ(s.families.size(), 3u);
    const Passes p = recordFrame(s);
    ASSERT_EQ(p.polygons.size(), 3u + 8u);  // centre figures, then the band
    const std::vector<std::vector<int>> strips = {{6, 1, 14, 9},  {7, 2, 15, 10},  {8, 3, 16, 11},
                                                  {9, 4, 17, 12}, {10, 5, 18, 13}, {11, 6, 19, 14},
                                                  {12, 7},        {13, 8}};
    for (std::size_t j = 0; j < 8; ++j) {
        SCOPED_TRACE("strip " + std::to_string(j));
        const Primitive& t = p.polygons[3 + j];
        ASSERT_EQ(t.mode, GL_TRIANGLE_STRIP);
        ASSERT_EQ(t.vertices.size(), strips[j].size());
        for (std::size_t v = 0; v < strips[j].size(); ++v)
            expectVec(t.vertices[v].pos, s.points.position(strips[j][v]));
    }
}

// On a full plane every band but the last ends each strip one vertex beyond
// its zone, and the last band never passes it.
TEST(SurfaceDraw, FamilyPolygonBandsOnAFullPlane) {
    FibSurface s;
    growFull(s, 4181, false);
    s.usePolygonMarkerColour();
    const int n = s.points.size();
    RecordingGL::clear();
    s.drawPrimitives();
    const auto& calls = RecordingGL::calls();
    const Passes p = splitPasses(calls);
    std::map<std::tuple<double, double, double>, int> ringAt;
    for (int r = 1; r < n; ++r) {  // ring 0 lies at the origin, as does everything beyond
        const auto& q = s.points.position(r);
        ringAt[{q[0], q[1], q[2]}] = r;
    }
    auto ring = [&](const Vec3d& v) {
        const auto it = ringAt.find({v[0], v[1], v[2]});
        return it == ringAt.end() ? -1 : it->second;
    };

    const auto& fam = s.families;
    const int bands = int(fam.size()) - 2;
    std::size_t at = 3;  // after the centre figures
    for (int m = 1; m <= bands; ++m) {
        SCOPED_TRACE("band " + std::to_string(m));
        const int a = fibonacci(fam[m - 1].fib), b = fibonacci(fam[m].fib);
        const int start = fam[m + 1].first;
        const int end = fam[m - 1].last < 0 ? n - 1 : fam[m - 1].last;
        const bool lastBand = m == bands;
        ASSERT_LT(at, p.polygons.size());
        const std::size_t begin = p.polygons[at].beginCall;
        // glFrontFace, then the marker colour of the first strip.
        ASSERT_TRUE(calls[begin - 2].is("glFrontFace"));
        EXPECT_EQ(calls[begin - 2].arg(0), fam[m].fib % 2 ? GL_CCW : GL_CW);
        for (int j = 0; j < b; ++j, ++at) {
            const Primitive& t = p.polygons.at(at);
            ASSERT_EQ(t.mode, GL_TRIANGLE_STRIP);
            ASSERT_GE(t.vertices.size(), 2u);
            const int u = a + start + j;
            EXPECT_EQ(ring(t.vertices[0].pos), u);
            EXPECT_EQ(ring(t.vertices[1].pos), u - a);
            // Marker shade by the serial number at u, set right before the strip.
            ASSERT_TRUE(calls[t.beginCall - 1].is("glColor3fv"));
            const Vec3d c = colourOf(kMarkers[(fam[m].fib + 6) % 8]);
            const bool bright = s.points.number(u) % 2 == 1;
            expectVec(
                vec3(calls[t.beginCall - 1]),
                bright ? c : Vec3d(0.8f * float(c[0]), 0.8f * float(c[1]), 0.8f * float(c[2])));
            EXPECT_EQ(t.colourCalls, 0);
            int beyond = 0;
            for (const auto& v : t.vertices) {
                const int r = ring(v.pos);
                beyond += r < 0 || r > end;
            }
            if (lastBand) {
                EXPECT_EQ(beyond, 0);
            } else {
                EXPECT_EQ(beyond, 1);
                const int r = ring(t.vertices.back().pos);
                EXPECT_TRUE(r < 0 || r > end);
            }
        }
    }
    EXPECT_EQ(at, p.polygons.size());
    // Families with steps 5 and 233 (first and last) have no band of their own.
    EXPECT_EQ(fibonacci(fam.front().fib), 5);
    EXPECT_EQ(fibonacci(fam.back().fib), 233);
}

// ---------------------------------------------------------------------------
// The mirrored southern half of a sphere

bool closed(const SpiralFamily& f) {
    return f.last >= 0;
}

// The live ring positions of the j-th mirrored strip of closed family f.
std::vector<int> mirroredStrip(const FibSurface& s, const SpiralFamily& f, int j) {
    const int n = s.points.size(), N = s.points.count();
    std::vector<int> live;
    for (int u = f.first + j; u <= f.last; u += fibonacci(f.fib))
        if (N - 1 - u < n) live.push_back(N - 1 - u);
    return live;
}

// Line strips of the family pass: closed zones of a sphere come twice, the
// mirrored strips only where the south has a live point for them.
std::size_t familyLineStrips(const FibSurface& s) {
    std::size_t k = 0;
    for (const auto& f : s.families) {
        k += std::size_t(fibonacci(f.fib));
        if (s.sphere && closed(f))
            for (int j = 0; j < fibonacci(f.fib); ++j) k += !mirroredStrip(s, f, j).empty();
    }
    return k;
}

// Polygon strips of the family pass: closed bands of a sphere come twice
// once the ring is at least half full.
std::size_t familyPolygonStrips(const FibSurface& s) {
    const int n = s.points.size(), N = s.points.count();
    std::size_t k = 0;
    for (std::size_t m = 1; m + 1 < s.families.size(); ++m) {
        const bool mirrored = s.sphere && closed(s.families[m - 1]) && n >= (N + 1) / 2;
        k += std::size_t(fibonacci(s.families[m].fib)) * (mirrored ? 2 : 1);
    }
    return k;
}

struct SphereFill {
    int n;
    bool mirroredCentre;
};

class SphereFillTest : public ::testing::TestWithParam<SphereFill> {};

TEST_P(SphereFillTest, MirroredFiguresAndStripsByFill) {
    const SphereFill& k = GetParam();
    FibSurface s;
    growTo(s, 4181, k.n, true);
    const int N = s.points.count();
    ASSERT_TRUE(std::any_of(s.families.begin(), s.families.end(), closed));
    const Passes p = recordFrame(s);
    const std::size_t centre = k.mirroredCentre ? 6 : 3;
    EXPECT_EQ(p.lines.size(), centre + familyLineStrips(s));
    EXPECT_EQ(p.polygons.size(), centre + familyPolygonStrips(s));
    expectCentreFigures(s, p.lines, 0, true, false);
    expectCentreFigures(s, p.polygons, 0, false, false);
    if (k.mirroredCentre) {
        expectCentreFigures(s, p.lines, 3, true, true);
        expectCentreFigures(s, p.polygons, 3, false, true);
        // Around the south pole.
        EXPECT_LT(p.lines[3].vertices[2].pos[2], -0.99);
    }

    // Family lines: mirrored strips skip the positions not alive yet, and a
    // strip with none is not sent at all; an open zone reaches its own mirror
    // image (at most the last live point).
    const int n = s.points.size();
    std::size_t at = centre;
    for (const SpiralFamily& f : s.families) {
        const int step = fibonacci(f.fib);
        if (closed(f)) {
            for (int j = 0; j < step; ++j) {
                const std::vector<int> want = mirroredStrip(s, f, j);
                if (want.empty()) continue;
                const Primitive& strip = p.lines.at(at++);
                ASSERT_EQ(strip.vertices.size(), want.size());
                for (std::size_t v = 0; v < want.size(); ++v)
                    expectVec(strip.vertices[v].pos, s.points.position(want[v]));
            }
        }
        const int last = closed(f) ? f.last : std::min(N - f.first - 1, n - 1);
        for (int j = 0; j < step; ++j, ++at) {
            std::size_t v = 0;
            for (int u = f.first + j; u <= last; u += step, ++v)
                expectVec(p.lines.at(at).vertices.at(v).pos, s.points.position(u));
            ASSERT_EQ(v, p.lines[at].vertices.size());
        }
    }
}

// 4181 points: (N + 1) / 2 = 2091 is half full.
INSTANTIATE_TEST_SUITE_P(Fill, SphereFillTest,
                         ::testing::Values(SphereFill{4181, true}, SphereFill{4180, false},
                                           SphereFill{4000, false}, SphereFill{2091, false},
                                           SphereFill{2090, false}));

TEST(SurfaceDraw, MirroredPolygonStripsFromHalfFull) {
    for (int n : {2090, 2091, 4181}) {
        SCOPED_TRACE(std::to_string(n) + " points");
        FibSurface s;
        growTo(s, 4181, n, true);
        const int N = s.points.count();
        const auto& fam = s.families;
        ASSERT_GE(fam.size(), 4u);
        ASSERT_TRUE(closed(fam[0]));
        const Passes p = recordFrame(s);
        const std::size_t centre = n == N ? 6 : 3;
        ASSERT_EQ(p.polygons.size(), centre + familyPolygonStrips(s));
        // The first band: A = 5, B = 8, C = 13, ending where family 5 ends.
        const int a = 5, b = 8, start = fam[2].first, end = fam[0].last;
        const bool mirrored = n >= (N + 1) / 2;
        EXPECT_EQ(mirrored, n != 2090);
        std::size_t longStrips = 0;
        for (int j = 0; j < b; ++j) {
            const Primitive& direct = p.polygons.at(centre + (mirrored ? b : 0) + j);
            expectVec(direct.vertices.at(0).pos, s.points.position(a + start + j));
            if (!mirrored) continue;
            // The mirrored strip starts where both of its first two points
            // live; past the zone's end that first point is all it has.
            int u = a + start + j;
            while (N - 1 - u >= n - a) u += b;
            const Primitive& m = p.polygons.at(centre + j);
            ASSERT_EQ(m.mode, GL_TRIANGLE_STRIP);
            expectVec(m.vertices.at(0).pos, s.points.position(N - 1 - u));
            if (n == N) {
                EXPECT_LT(m.vertices[0].pos[2], 0.0);  // the southern half
            }
            if (u > end) {
                EXPECT_EQ(m.vertices.size(), 1u);
            } else {
                ++longStrips;
                expectVec(m.vertices.at(1).pos, s.points.position(N - 1 - (u - a)));
            }
        }
        if (n == N) {
            EXPECT_EQ(longStrips, std::size_t(b));
        }
    }
}

// The first closed family comes long before the southern half has any point:
// its mirrored strips have nothing to draw then and send nothing at all, so
// its own strips follow the centre figures at once.
TEST(SurfaceDraw, MirroredLineStripsWaitForTheirSouthernPoints) {
    FibSurface s;
    int n = 14;
    growTo(s, 4181, n, true);
    while (!std::any_of(s.families.begin(), s.families.end(), closed)) {
        const Passes before = recordFrame(s);
        std::size_t strips = 0;
        for (const auto& f : s.families) strips += fibonacci(f.fib);
        ASSERT_EQ(before.lines.size(), 3 + strips);
        ASSERT_LT(n, 2000);
        growTo(s, 4181, ++n, true);
    }
    const Passes p = recordFrame(s);
    const SpiralFamily& f = s.families[0];
    ASSERT_TRUE(closed(f));
    const int step = fibonacci(f.fib);
    for (int j = 0; j < step; ++j) ASSERT_TRUE(mirroredStrip(s, f, j).empty());
    ASSERT_EQ(p.lines.size(), 3 + familyLineStrips(s));
    for (int j = 0; j < step; ++j) {
        const Primitive& strip = p.lines[3 + j];
        EXPECT_EQ(strip.mode, GL_LINE_STRIP);
        ASSERT_FALSE(strip.vertices.empty());
        expectVec(strip.vertices[0].pos, s.points.position(f.first + j));
    }
    // Not half full: no mirrored polygons, no mirrored centre.
    EXPECT_EQ(p.polygons.size(), 3 + familyPolygonStrips(s));
    EXPECT_GT(n, 22);  // the search closes nothing on fewer points
    EXPECT_LT(n, (s.points.count() + 1) / 2);
}

// States in which some pass has a primitive without a vertex to send: an
// empty ring, a ring too small for a zone's strips or a fixed lattice cell,
// and a sphere still growing, with closed zones but no southern point. No
// glBegin/glEnd pair may be left without a vertex: Mesa loses the line
// strips that follow runs of such pairs.
TEST(SurfaceDraw, NoPairWithoutAVertex) {
    const struct {
        const char* name;
        bool sphere, adaptive;
        int points;  // live points of a ring of 4181; -1: emptied by a restart
    } cases[] = {
        {"empty sphere", true, true, -1},     {"empty plane, fixed", false, false, -1},
        {"13 points", false, true, 13},       {"10 points, fixed", true, false, 10},
        {"growing sphere", true, true, 1200}, {"half-full sphere", true, true, 2091},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FibSurface s;
        growTo(s, 4181, std::max(c.points, 1), c.sphere);
        if (c.points < 0) s.restartGrowth();
        s.adaptive = c.adaptive;
        s.polygonSpiralMask = 128;  // fixed polygons: C = 55
        RecordingGL::clear();
        s.drawPrimitives();
        EXPECT_EQ(RecordingGL::emptyPairs(), 0u);
        std::size_t vertices = 0;
        for (const auto& call : RecordingGL::calls()) vertices += call.is("glVertex3dv");
        if (c.points < 0) {
            EXPECT_EQ(s.points.size(), 0);
        } else {
            EXPECT_GT(vertices, std::size_t(c.points));
        }
    }
}

}  // namespace
