// The vertex-array target against immediate mode, through the recording GL:
// the same state calls and the same primitives, vertex by vertex, in the
// same order, whether the context offers glMultiDrawArrays or not.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "phyllotaxis/FibSurface.h"
#include "tests/phyllotaxis/GlStream.h"
#include "tests/support/GrowSurface.h"
#include "tests/support/RecordingGL.h"

namespace {

using Call = RecordingGL::Call;

struct Scene {
    const char* name;
    int n;
    int live;  // live points, n for a full ring
    bool sphere;
    bool adaptive;
    int layers;   // bit 0 points, 1 lines, 2 polygons
    int colours;  // 0 fixed, 1 marker, 2 flow
    bool lit;
    bool flat;
};

const Scene kScenes[] = {
    {"default sphere", 4181, 4181, true, true, 7, 2, true, false},
    {"plane fixed marker flat", 4181, 4181, false, false, 7, 1, true, true},
    {"sphere fixed spirals, fixed colours", 4181, 4181, true, false, 7, 0, true, false},
    {"sphere adaptive marker", 4181, 4181, true, true, 7, 1, true, true},
    {"unlit sphere flow", 4181, 4181, true, true, 7, 2, false, false},
    {"points only, plane", 4181, 4181, false, true, 1, 0, true, false},
    {"lines only, marker", 4181, 4181, true, true, 2, 1, true, false},
    {"polygons only, marker", 4181, 4181, true, false, 4, 1, true, false},
    {"growing sphere: empty mirrored strips", 4181, 700, true, true, 7, 1, true, false},
    {"14 points: the centre figures", 14, 14, true, true, 7, 2, true, false},
    {"13 points: quads past the ring", 13, 13, true, false, 7, 1, true, false},
    {"2 points", 2, 2, false, true, 7, 2, true, false},
    {"99999 points", 99999, 99999, true, true, 7, 2, true, false},
};

void setUp(FibSurface& s, const Scene& c) {
    s.setAdaptiveSpirals(c.adaptive);
    growTo(s, c.n, c.live, c.sphere);
    s.setPointsVisible(c.layers & 1);
    s.setLinesVisible(c.layers & 2);
    s.setPolygonsVisible(c.layers & 4);
    if (c.colours == 0) {
        s.setPointColour(Vec<float, 3>(0.9f, 0.2f, 0.1f));
        s.setLineColour(Vec<float, 3>(0.1f, 0.3f, 0.2f));
        s.setPolygonColour(Vec<float, 3>(0.7f, 0.8f, 0.3f));
    } else if (c.colours == 1) {
        s.useLineMarkerColour();
        s.usePolygonMarkerColour();
    } else {
        s.usePointColourFlow();
        s.useLineColourFlow();
        s.usePolygonColourFlow();
    }
    s.setLighting(c.lit);
    s.setLineFlatShading(c.flat);
    s.setPolygonFlatShading(c.flat);
}

struct Frame {
    std::vector<Call> calls;
    std::vector<FrameEvent> events;
    float colour[4], normal[3];  // GL's current values after the frame
};

// One frame through `how`, after other drawing left its own current values.
Frame record(FibSurface& s, FibSurface::Drawing how) {
    s.drawing = how;
    RecordingGL::clear();
    const GLfloat before[3] = {0.25f, 0.5f, 0.75f};
    glColor3fv(before);
    glNormal3f(0.0f, 1.0f, 0.0f);
    s.drawPrimitives();
    Frame f;
    f.calls = RecordingGL::calls();
    f.events = eventsOf(f.calls);
    RecordingGL::currentValues(f.colour, f.normal);
    return f;
}

std::string describe(const FrameEvent& e) {
    if (e.state.name.empty())
        return "primitive of mode " + std::to_string(e.mode) + ", " +
               std::to_string(e.vertices.size()) + " vertices";
    return std::string(e.state.name);
}

bool sameBits(const std::array<float, 3>& a, const std::array<float, 3>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(float) * 3) == 0;
}

void expectSameEvents(const std::vector<FrameEvent>& got, const std::vector<FrameEvent>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i) + ": " + describe(want[i]));
        ASSERT_EQ(got[i].state.name, want[i].state.name) << describe(got[i]);
        EXPECT_EQ(got[i].state.args, want[i].state.args);
        ASSERT_EQ(got[i].mode, want[i].mode);
        ASSERT_EQ(got[i].vertices.size(), want[i].vertices.size());
        for (std::size_t v = 0; v < want[i].vertices.size(); ++v) {
            const auto& g = got[i].vertices[v];
            const auto& w = want[i].vertices[v];
            ASSERT_TRUE(sameBits(g.pos, w.pos)) << "position of vertex " << v;
            ASSERT_TRUE(sameBits(g.colour, w.colour)) << "colour of vertex " << v;
            ASSERT_TRUE(sameBits(g.normal, w.normal)) << "normal of vertex " << v;
        }
    }
}

class ArrayStream : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { RecordingGL::setVersion(GetParam()); }
    void TearDown() override { RecordingGL::setVersion("1.1"); }
};

// GL 1.1: one glDrawArrays or glDrawElements per block; 1.4: one
// glMultiDrawArrays or glMultiDrawElements per run.
INSTANTIATE_TEST_SUITE_P(Versions, ArrayStream, ::testing::Values("1.1", "1.4"));

TEST_P(ArrayStream, SameStateAndPrimitivesAsImmediateMode) {
    const bool multi = std::string(GetParam()) == "1.4";
    for (const Scene& c : kScenes) {
        SCOPED_TRACE(c.name);
        FibSurface s;
        setUp(s, c);
        const Frame immediate = record(s, FibSurface::Drawing::immediate);
        // Twice: the arrays are reused from the first frame in the second.
        record(s, FibSurface::Drawing::arrays);
        const Frame arrays = record(s, FibSurface::Drawing::arrays);
        ASSERT_FALSE(immediate.events.empty());
        expectSameEvents(arrays.events, immediate.events);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(arrays.colour[k], immediate.colour[k]) << k;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(arrays.normal[k], immediate.normal[k]) << k;

        // Nothing goes the immediate way; no draw is empty; the client arrays
        // are left disabled. Vertices that are the pattern's points go by
        // index; quads, and polygons shaded by serial number, in full.
        int primitives = 0, drawCalls = 0, indexed = 0, enabled = 0;
        for (const Call& k : arrays.calls) {
            EXPECT_FALSE(k.is("glBegin") || k.is("glVertex3dv") || k.is("glEnd"));
            EXPECT_FALSE(multi ? k.is("glDrawArrays") || k.is("glDrawElements")
                               : k.is("glMultiDrawArrays") || k.is("glMultiDrawElements"));
            if (k.is("glDrawArrays")) {
                EXPECT_GT(k.arg(2), 0.0);
            }
            if (k.is("glDrawElements") || k.is("glMultiDrawArrays") ||
                k.is("glMultiDrawElements")) {
                EXPECT_GT(k.arg(1), 0.0);
            }
            indexed += k.is("glDrawElements") || k.is("glMultiDrawElements");
            drawCalls += k.is("glDrawArrays") || k.is("glMultiDrawArrays") ||
                         k.is("glDrawElements") || k.is("glMultiDrawElements");
            enabled += k.is("glEnableClientState") ? 1 : k.is("glDisableClientState") ? -1 : 0;
        }
        // Lines are drawn by index (points in order go as ranges, polygons
        // may all be quads).
        if (c.layers & 2) {
            EXPECT_GT(indexed, 0);
        }
        for (const FrameEvent& e : arrays.events) primitives += e.state.name.empty();
        EXPECT_EQ(enabled, 0);
        // Blocks with nothing between them go together.
        if (multi && primitives > 100) {
            EXPECT_LT(drawCalls * 10, primitives);
        }
    }
}

}  // namespace
