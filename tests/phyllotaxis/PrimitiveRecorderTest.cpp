// The recorder keeps what the viewer's drawing sends to GL: the same
// primitives, vertices, colours and normals as the GL call stream, and the
// render state GL holds at each glBegin.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "phyllotaxis/PrimitiveRecorder.h"
#include "tests/phyllotaxis/GlStream.h"
#include "tests/support/GrowSurface.h"

namespace {

// The state the stream has set when each primitive begins: front face,
// lighting, shade model and depth function, replayed with the attribute
// pushes and pops.
struct StreamState {
    double frontFace = GL_CCW, shadeModel = GL_SMOOTH, depthFunc = GL_LESS;
    bool lighting = false;
};

std::vector<StreamState> statesAtBegin(const std::vector<RecordingGL::Call>& calls) {
    std::vector<StreamState> out, stack;
    StreamState s;
    for (const auto& c : calls) {
        if (c.is("glPushAttrib")) stack.push_back(s);
        if (c.is("glPopAttrib")) {
            s = stack.back();
            stack.pop_back();
        }
        if (c.is("glFrontFace")) s.frontFace = c.arg(0);
        if (c.is("glShadeModel")) s.shadeModel = c.arg(0);
        if (c.is("glDepthFunc")) s.depthFunc = c.arg(0);
        if ((c.is("glEnable") || c.is("glDisable")) && c.arg(0) == GL_LIGHTING)
            s.lighting = c.is("glEnable");
        if (c.is("glBegin")) out.push_back(s);
    }
    return out;
}

TEST(PrimitiveRecorder, KeepsWhatTheDrawingSendsToGL) {
    struct Case {
        std::string name;
        bool sphere, adaptive;
        void (*setup)(FibSurface&);
    };
    const Case cases[] = {
        {"default sphere", true, true, [](FibSurface&) {}},
        {"plane, flow and marker, flat", false, true,
         [](FibSurface& s) {
             s.usePointColourFlow();
             s.useLineMarkerColour();
             s.setPolygonFlatShading(true);
         }},
        {"fixed sphere, marker polygons", true, false,
         [](FibSurface& s) {
             s.usePolygonMarkerColour();
             s.useLineColourFlow();
         }},
        {"plane without light", false, false, [](FibSurface& s) { s.setLighting(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FibSurface s;
        growFull(s, 987, c.sphere);
        s.adaptive = c.adaptive;
        c.setup(s);

        RecordingGL::clear();
        s.drawPrimitives();
        const auto& calls = RecordingGL::calls();
        const std::vector<Primitive> sent = primitivesOf(calls);
        const std::vector<StreamState> states = statesAtBegin(calls);

        PrimitiveRecorder recorder;
        s.drawPrimitives(recorder);
        const auto& kept = recorder.primitives();
        ASSERT_EQ(kept.size(), sent.size());
        std::size_t vertices = 0;
        for (std::size_t p = 0; p < kept.size(); ++p) {
            SCOPED_TRACE(p);
            ASSERT_EQ(int(kept[p].mode), sent[p].mode);
            ASSERT_EQ(kept[p].count, sent[p].vertices.size());
            EXPECT_EQ(kept[p].state.frontFace, states[p].frontFace);
            EXPECT_EQ(kept[p].state.shadeModel, states[p].shadeModel);
            EXPECT_EQ(kept[p].state.depthFunc, states[p].depthFunc);
            EXPECT_EQ(kept[p].state.lighting, states[p].lighting);
            EXPECT_EQ(kept[p].state.colourMaterial, states[p].lighting);
            EXPECT_TRUE(kept[p].state.cullFace);
            for (std::size_t i = 0; i < kept[p].count; ++i) {
                const auto& k = recorder.vertex(kept[p], i);
                const auto& v = sent[p].vertices[i];
                ASSERT_EQ(k.pos, v.pos);
                ASSERT_EQ(k.normal, v.normal);
                for (int j = 0; j < 3; ++j) ASSERT_EQ(k.colour[j], float(v.colour[j]));
            }
            vertices += kept[p].count;
        }
        EXPECT_EQ(recorder.vertices().size(), vertices);
        EXPECT_GT(vertices, 987u);
    }
}

// The pops restore the pushed groups only, as GL does: sizes stay.
TEST(PrimitiveRecorder, PopRestoresOnlyThePushedGroups) {
    PrimitiveRecorder r;
    r.pushAttrib(GL_POLYGON_BIT);
    r.frontFace(GL_CW);
    r.enable(GL_LIGHTING);
    r.lineWidth(3.0f);
    r.popAttrib();
    r.begin(GL_LINES);
    r.end();
    const auto& state = r.primitives().back().state;
    EXPECT_EQ(state.frontFace, GLenum(GL_CCW));
    EXPECT_TRUE(state.lighting);
    EXPECT_EQ(state.lineWidth, 3.0f);
}

// Nested pushes come back in reverse order, each pop to its own push: the
// drawing culls within one push and turns the front face within another.
TEST(PrimitiveRecorder, NestedPopsRestoreTheirOwnPush) {
    PrimitiveRecorder r;
    auto drawn = [&r] {
        r.begin(GL_TRIANGLES);
        r.end();
        return r.primitives().back().state;
    };
    r.pushAttrib(GL_POLYGON_BIT);  // outer: culling off, counter-clockwise
    r.enable(GL_CULL_FACE);
    r.frontFace(GL_CW);
    r.cullFace(GL_FRONT);
    r.pushAttrib(GL_POLYGON_BIT);  // inner: culling front faces, clockwise
    r.disable(GL_CULL_FACE);
    r.frontFace(GL_CCW);
    r.cullFace(GL_BACK);
    const auto inner = drawn();
    EXPECT_FALSE(inner.cullFace);
    EXPECT_EQ(inner.frontFace, GLenum(GL_CCW));
    r.popAttrib();
    const auto middle = drawn();
    EXPECT_TRUE(middle.cullFace);
    EXPECT_EQ(middle.frontFace, GLenum(GL_CW));
    EXPECT_EQ(middle.cullMode, GLenum(GL_FRONT));
    r.popAttrib();
    const auto outer = drawn();
    EXPECT_FALSE(outer.cullFace);
    EXPECT_EQ(outer.frontFace, GLenum(GL_CCW));
    EXPECT_EQ(outer.cullMode, GLenum(GL_BACK));
    // A pop too many changes nothing, as GL's stack underflow.
    r.enable(GL_CULL_FACE);
    r.popAttrib();
    EXPECT_TRUE(drawn().cullFace);
}

}  // namespace
