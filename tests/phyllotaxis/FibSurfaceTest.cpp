/*
 * Checks FibSurface, which owns the point ring (points), the spiral families found on it, and the
 * drawing settings. Six slots also run update(), which advances growth by count * growthSpeed *
 * 0.01 and finds the families again; the other slots only store. The first draw() reads the GL
 * size ranges; each draw() steps the period by periodStep, emits periodChanged, and grows the
 * pattern unless the speed is zero. prepareFrame(k) reaches the k-th frame's state without
 * drawing, and every GL call goes to RecordingGL, which is cleared around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "phyllotaxis/FibSurface.h"
#include "tests/support/RecordingGL.h"

namespace {

// Receives periodChanged through sigslot and keeps each emitted period in order.
struct PeriodLog : sigslot::has_slots<sigslot::multi_threaded_local> {
    std::vector<double> values;
    void onPeriod(double p) { values.push_back(p); }
};

// Everything the update may change.
struct ModelState {
    int size, count, frontNumber;
    double frontAge;
    Vec<double, 3> oldest;
    std::vector<SpiralFamily> families;

    // On an empty ring, size - 1 is -1 and point(0) is out of range, so these read the origin and
    // zeros rather than failing.
    explicit ModelState(const FibSurface& s)
        : size(s.points.size()),
          count(s.points.count()),
          frontNumber(s.points.point(0).index),
          frontAge(s.points.point(0).age),
          oldest(s.points.position(s.points.size() - 1)),
          families(s.families) {}
    bool operator==(const ModelState& o) const {
        return size == o.size && count == o.count && frontNumber == o.frontNumber &&
               frontAge == o.frontAge && oldest == o.oldest && families == o.families;
    }
};

class FibSurfaceTest : public ::testing::Test {
  protected:
    // With point sizes 1 to 64 and line widths 1 to 10, a fraction f converts to min + f * (max -
    // min), truncated, as the size tests check.
    void SetUp() override {
        RecordingGL::clear();
        RecordingGL::setPointSizeRange(1.0f, 64.0f);
        RecordingGL::setLineWidthRange(1.0f, 10.0f);
    }
    void TearDown() override { RecordingGL::clear(); }

    // Counts the glGetFloatv calls in the recorder, that is, the reads of the size ranges.
    static int rangeReads() {
        int n = 0;
        for (const auto& c : RecordingGL::calls()) n += c.is("glGetFloatv");
        return n;
    }
};

}  // namespace

TEST_F(FibSurfaceTest, NewControllerHoldsSixPointsOnTheSphere) {
    FibSurface s;
    // The constructor's update, 4181 * 0.1 * 0.01 = 4.181 from empty, ages point 0 to 4.181 and
    // leaves the front, point 5, at -0.819.
    EXPECT_EQ(s.points.size(), 6);
    EXPECT_TRUE(s.points.sphere);
    EXPECT_FALSE(s.points.plane);
    EXPECT_TRUE(s.points.uniform);
    EXPECT_EQ(s.points.count(), 4181);
    // A step of 4181 * 0.001 from point 0.
    EXPECT_EQ(s.points.point(0).index, 5);
    EXPECT_DOUBLE_EQ(s.points.point(5).age, 4.181);
    EXPECT_DOUBLE_EQ(length(s.points.position(3)), 1.0);
    // Three families, fib 5 to 7, each start at 1 and are open (last -1).
    const std::vector<SpiralFamily> initial{{5, 1, -1}, {6, 1, -1}, {7, 1, -1}};
    EXPECT_EQ(s.families, initial);

    EXPECT_EQ(s.requestedCount, -1);
    EXPECT_TRUE(s.sphere && s.adaptive);
    EXPECT_FALSE(s.pointFlow);
    EXPECT_EQ(s.pointColour, (Vec<float, 3>{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(s.pointFlowOffset, 0.0);
    EXPECT_FALSE(s.lineFlow || s.lineMarker || s.lineFlat || s.polygonMarker || s.polygonFlat);
    EXPECT_EQ(s.lineColour, (Vec<float, 3>{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(s.lineFlowOffset, 0.5);
    EXPECT_TRUE(s.polygonFlow);
    EXPECT_EQ(s.polygonColour, (Vec<float, 3>{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(s.polygonFlowOffset, 0.0);
    EXPECT_TRUE(s.pointLighting && s.lineLighting && s.polygonLighting);
    // 256 has only bit 8 set, and 896 has bits 7 to 9.
    EXPECT_EQ(s.polygonSpiralMask, 256u);
    EXPECT_EQ(s.lineSpiralMask, 896u);
    EXPECT_EQ(s.pointSize, 3);
    EXPECT_EQ(s.lineWidth, 1);
    EXPECT_EQ(s.growthSpeed, 0.1);
    EXPECT_TRUE(s.pointsVisible && s.linesVisible && s.polygonsVisible);
    EXPECT_EQ(s.period, 0.618);
    EXPECT_EQ(s.periodStep, 0.000001);
    EXPECT_EQ(rangeReads(), 0);  // no GL outside draw()
}

TEST_F(FibSurfaceTest, EachFrameStepsThePeriodAndEmitsIt) {
    FibSurface s;
    PeriodLog log;
    s.periodChanged.connect(&log, &PeriodLog::onPeriod);
    // Each draw adds periodStep to period before emitting it. The expected values are summed in
    // the same order, so the comparisons can be exact.
    double expected = 0.618;
    std::vector<double> carried;
    for (int k = 0; k < 25; ++k) {
        s.draw();
        expected += 0.000001;
        carried.push_back(expected);
    }
    EXPECT_EQ(s.period, expected);
    EXPECT_EQ(log.values, carried);
    // Growth ran each frame: the front aged from -0.819 by 25 * 4.181 = 104.525,
    // which is 104 births.
    EXPECT_EQ(s.points.size(), 6 + 104);
}

TEST_F(FibSurfaceTest, SpeedZeroFreezesThePatternButNotThePeriod) {
    FibSurface s;
    s.draw();
    // One draw ran before the freeze, so the period below has taken four steps: that one plus the
    // three frozen frames.
    s.setGrowthSpeed(0.0);
    const ModelState frozen(s);
    for (int k = 0; k < 3; ++k) s.draw();
    EXPECT_TRUE(ModelState(s) == frozen);
    EXPECT_DOUBLE_EQ(s.period, 0.618 + 4 * 0.000001);
}

TEST_F(FibSurfaceTest, GrowthSpeedIsClamped) {
    // Speeds are clamped into [0, 1].
    const std::pair<double, double> cases[] = {
        {2.0, 1.0}, {-0.5, 0.0}, {0.25, 0.25}, {1.0, 1.0}, {0.0, 0.0}};
    FibSurface s;
    for (const auto& [in, out] : cases) {
        s.setGrowthSpeed(in);
        EXPECT_EQ(s.growthSpeed, out) << in;
    }
}

TEST_F(FibSurfaceTest, RestartGrowthStartsAgainFromPointZero) {
    FibSurface s;
    for (int k = 0; k < 30; ++k) s.draw();
    // A restart empties the ring at once, and the next draw at the default speed regrows six
    // points from serial 0, as the constructor did.
    s.restartGrowth();
    EXPECT_EQ(s.points.size(), 0);
    s.draw();
    ASSERT_EQ(s.points.size(), 6);
    EXPECT_EQ(s.points.point(5).index, 0);
    EXPECT_EQ(s.points.point(0).index, 5);

    // Frozen: empty until a slot that updates, which brings point 0 alone.
    // The adaptive families are those of the empty pattern at once: the
    // drawing follows them, and must find no point beyond the live ones.
    s.setGrowthSpeed(1.0);
    while (s.points.size() < s.points.count()) s.update();
    // At speed 1 each update in the loop adds 4181 * 0.01 = 41.81 of age, so the loop ends with
    // the ring of 4181 full and the families found on it.
    ASSERT_TRUE(s.adaptive);
    ASSERT_GT(s.families.front().last, 0);  // closed zones
    s.setGrowthSpeed(0.0);
    s.restartGrowth();
    // With no live point, every family's last must be negative, or the drawing would read beyond
    // the ring.
    for (const SpiralFamily& f : s.families) EXPECT_LT(f.last, s.points.size()) << f.fib;
    // A frozen draw runs no update, so the ring stays empty.
    s.draw();
    EXPECT_EQ(s.points.size(), 0);
    // setAdaptiveSpirals runs the update, and a step of 0 on an empty ring places point 0 alone.
    s.setAdaptiveSpirals(false);
    ASSERT_EQ(s.points.size(), 1);
    EXPECT_EQ(s.points.point(0).index, 0);
}

TEST_F(FibSurfaceTest, ColourModeSlots) {
    struct Case {
        std::string name;
        std::function<void(FibSurface&)> act;
        bool lineFlow, lineMarker, polygonFlow, polygonMarker;
    };
    const Vec<float, 3> grey{0.5f, 0.5f, 0.5f};
    // Each row starts from the defaults (line flow and marker off, polygon flow on and marker
    // off). A flow or marker slot turns its partner off, and a fixed colour turns both off.
    const Case cases[] = {
        {"line flow", [](FibSurface& s) { s.useLineColourFlow(); }, true, false, true, false},
        {"line marker", [](FibSurface& s) { s.useLineMarkerColour(); }, false, true, true, false},
        {"line colour after marker",
         [&](FibSurface& s) {
             s.useLineMarkerColour();
             s.setLineColour(grey);
         },
         false, false, true, false},
        {"polygon marker", [](FibSurface& s) { s.usePolygonMarkerColour(); }, false, false, false,
         true},
        {"polygon flow after marker",
         [](FibSurface& s) {
             s.usePolygonMarkerColour();
             s.usePolygonColourFlow();
         },
         false, false, true, false},
        {"polygon colour", [&](FibSurface& s) { s.setPolygonColour(grey); }, false, false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FibSurface s;
        c.act(s);
        EXPECT_EQ(s.lineFlow, c.lineFlow);
        EXPECT_EQ(s.lineMarker, c.lineMarker);
        EXPECT_EQ(s.polygonFlow, c.polygonFlow);
        EXPECT_EQ(s.polygonMarker, c.polygonMarker);
    }

    FibSurface s;
    s.setLineColour(grey);
    s.setPolygonColour({0.1f, 0.2f, 0.3f});
    EXPECT_EQ(s.lineColour, grey);
    EXPECT_EQ(s.polygonColour, (Vec<float, 3>{0.1f, 0.2f, 0.3f}));
    // Flow for points keeps the chosen colour for a later fixed-colour draw.
    s.setPointColour(grey);
    // Setting the point colour leaves flow off, and turning flow on afterwards keeps the stored
    // colour.
    EXPECT_FALSE(s.pointFlow);
    s.usePointColourFlow();
    EXPECT_TRUE(s.pointFlow);
    EXPECT_EQ(s.pointColour, grey);
}

TEST_F(FibSurfaceTest, QuerySlotsWriteTheMasks) {
    FibSurface s;
    unsigned mask = 0;
    // The query slots write the current mask into the reference they are given.
    s.getPolygonSpiralMask(mask);
    EXPECT_EQ(mask, 256u);
    s.getLineSpiralMask(mask);
    EXPECT_EQ(mask, 896u);
    s.setLineSpiralMask(0xFFFFFFFFu);
    s.setPolygonSpiralMask(5u);
    s.getLineSpiralMask(mask);
    EXPECT_EQ(mask, 0xFFFFFFFFu);
    s.getPolygonSpiralMask(mask);
    EXPECT_EQ(mask, 5u);
}

// Six slots grow the pattern by one step at once; the others only store.
TEST_F(FibSurfaceTest, SixSlotsRunTheUpdate) {
    struct Case {
        std::string name;
        std::function<void(FibSurface&)> act;
        bool updates;
    };
    const Case cases[] = {
        {"setPointCount", [](FibSurface& s) { s.setPointCount(5000); }, true},
        {"setSphereMapping", [](FibSurface& s) { s.setSphereMapping(false); }, true},
        {"setAdaptiveSpirals", [](FibSurface& s) { s.setAdaptiveSpirals(false); }, true},
        {"setDensityUniform", [](FibSurface& s) { s.setDensityUniform(); }, true},
        {"setDensityNatural", [](FibSurface& s) { s.setDensityNatural(); }, true},
        {"setSlowCentralGrowth", [](FibSurface& s) { s.setSlowCentralGrowth(); }, true},
        {"setPointsVisible", [](FibSurface& s) { s.setPointsVisible(false); }, false},
        {"setLinesVisible", [](FibSurface& s) { s.setLinesVisible(false); }, false},
        {"setPolygonsVisible", [](FibSurface& s) { s.setPolygonsVisible(false); }, false},
        {"setLineSpiralMask", [](FibSurface& s) { s.setLineSpiralMask(1); }, false},
        {"setPolygonSpiralMask", [](FibSurface& s) { s.setPolygonSpiralMask(1); }, false},
        {"setPeriod", [](FibSurface& s) { s.setPeriod(0.3); }, false},
        {"setPeriodStep", [](FibSurface& s) { s.setPeriodStep(0.01); }, false},
        {"setOrigin", [](FibSurface& s) { s.setOrigin(7.0); }, false},
        {"usePointColourFlow", [](FibSurface& s) { s.usePointColourFlow(); }, false},
        {"setPointFlowOffset", [](FibSurface& s) { s.setPointFlowOffset(0.2); }, false},
        {"setLineFlowOffset", [](FibSurface& s) { s.setLineFlowOffset(0.2); }, false},
        {"setLineFlatShading", [](FibSurface& s) { s.setLineFlatShading(true); }, false},
        {"setPolygonFlowOffset", [](FibSurface& s) { s.setPolygonFlowOffset(0.2); }, false},
        {"setPolygonFlatShading", [](FibSurface& s) { s.setPolygonFlatShading(true); }, false},
        {"setPointSize", [](FibSurface& s) { s.setPointSize(0.2); }, false},
        {"setLineWidth", [](FibSurface& s) { s.setLineWidth(0.2); }, false},
        {"setGrowthSpeed", [](FibSurface& s) { s.setGrowthSpeed(1.0); }, false},
        {"setLighting", [](FibSurface& s) { s.setLighting(false); }, false},
        {"setPointColour",
         [](FibSurface& s) {
             s.setPointColour({0.f, 1.f, 0.f});
         },
         false},
        {"useLineColourFlow", [](FibSurface& s) { s.useLineColourFlow(); }, false},
        {"useLineMarkerColour", [](FibSurface& s) { s.useLineMarkerColour(); }, false},
        {"setLineColour",
         [](FibSurface& s) {
             s.setLineColour({0.f, 1.f, 0.f});
         },
         false},
        {"usePolygonColourFlow", [](FibSurface& s) { s.usePolygonColourFlow(); }, false},
        {"usePolygonMarkerColour", [](FibSurface& s) { s.usePolygonMarkerColour(); }, false},
        {"setPolygonColour",
         [](FibSurface& s) {
             s.setPolygonColour({0.f, 1.f, 0.f});
         },
         false},
        {"getLineSpiralMask",
         [](FibSurface& s) {
             unsigned m;
             s.getLineSpiralMask(m);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FibSurface s;
        const ModelState before(s);
        c.act(s);
        const ModelState after(s);
        // The slot's update adds 4.181 of age (5.0 for setPointCount(5000)), which means at least
        // four births. So the front serial rises and the oldest point, now older, moves.
        if (c.updates) {
            EXPECT_GT(after.frontNumber, before.frontNumber);
            EXPECT_NE(after.oldest, before.oldest);
        } else {
            // Storing slots leave every field of ModelState equal.
            EXPECT_TRUE(after == before);
        }
    }
}

TEST_F(FibSurfaceTest, MappingAndLawReachThePointSet) {
    FibSurface s;
    s.setSphereMapping(false);
    EXPECT_FALSE(s.sphere);
    // setSphereMapping runs the update, so the ring is placed on the plane at once, with z = 0.
    EXPECT_TRUE(s.points.plane);
    EXPECT_EQ(s.points.position(3)[2], 0.0);
    s.setSlowCentralGrowth();
    EXPECT_TRUE(s.points.slowCentre && !s.points.uniform && !s.points.natural);
    s.setDensityNatural();
    EXPECT_TRUE(s.points.natural && !s.points.slowCentre);
    s.setSphereMapping(true);
    EXPECT_TRUE(s.points.sphere);
    EXPECT_NEAR(length(s.points.position(3)), 1.0, 1e-15);
    s.setPointCount(300);
    EXPECT_EQ(s.requestedCount, 300);
    EXPECT_EQ(s.points.count(), 300);
    s.setPointCount(1);  // no request: the count stays
    EXPECT_EQ(s.points.count(), 300);
}

TEST_F(FibSurfaceTest, SizeFractionsWaitForTheFirstFrame) {
    FibSurface s;
    s.setPointSize(0.5);  // no context yet: kept
    s.setLineWidth(0.5);
    EXPECT_EQ(s.pointSize, 3);
    EXPECT_EQ(s.lineWidth, 1);
    EXPECT_EQ(rangeReads(), 0);

    // The first draw reads both ranges before any other GL call and converts the pending
    // fractions: 1 + 0.5 * 63 = 32.5 truncates to 32, and 1 + 0.5 * 9 = 5.5 truncates to 5.
    s.draw();
    EXPECT_EQ(s.pointSize, 32);  // 0.5 * 64 + 0.5 * 1 = 32.5, truncated
    EXPECT_EQ(s.lineWidth, 5);   // 5.5
    EXPECT_EQ(rangeReads(), 2);
    ASSERT_FALSE(RecordingGL::calls().empty());
    EXPECT_TRUE(RecordingGL::calls()[0].is("glGetFloatv"));

    // Cached from now on: fractions convert at once, without GL.
    RecordingGL::clear();
    s.setPointSize(0.25);  // 16 + 0.75
    // 1 + 1.0 * 9 = 10, the top of the line range.
    s.setLineWidth(1.0);
    EXPECT_EQ(s.pointSize, 16);
    EXPECT_EQ(s.lineWidth, 10);
    s.draw();
    EXPECT_EQ(rangeReads(), 0);
    EXPECT_EQ(s.pointSize, 16);
}

TEST_F(FibSurfaceTest, SizeFromAFractionOnceTheRangesAreKnown) {
    struct Case {
        double fraction;
        int size;
    };
    FibSurface s;
    s.draw();
    // 0.999 gives 1 + 62.937 = 63.937, truncated to 63. -0.5 gives -30.5, truncated toward zero to
    // -30. The NaN case expects the -30 left by the case before it.
    for (const Case c : {Case{0.5, 32}, Case{0.0, 1}, Case{1.0, 64}, Case{0.999, 63},
                         Case{-0.5, -30}, Case{NAN, -30}}) {
        s.setPointSize(c.fraction);
        EXPECT_EQ(s.pointSize, c.size) << c.fraction;
    }
    s.setLineWidth(0.5);
    EXPECT_EQ(s.lineWidth, 5);
}

namespace {

// Every position, serial number and family, and the period: all a drawing
// reads of the model.
void expectSameFrameState(const FibSurface& a, const FibSurface& b) {
    ASSERT_EQ(a.points.size(), b.points.size());
    for (int i = 0; i < a.points.size(); ++i) {
        // Equality is exact: both paths must do the same arithmetic, not only agree closely.
        ASSERT_EQ(a.points.position(i), b.points.position(i)) << "position " << i;
        ASSERT_EQ(a.points.point(i).index, b.points.point(i).index) << "position " << i;
        ASSERT_EQ(a.points.point(i).age, b.points.point(i).age) << "position " << i;
    }
    EXPECT_EQ(a.families, b.families);
    EXPECT_EQ(a.period, b.period);
}

}  // namespace

// prepareFrame(k) leaves exactly the state that the k-th draw() draws: the
// same ages (one step per frame, not one big step), placement and families,
// and the period after k - 1 steps.
TEST_F(FibSurfaceTest, PrepareFrameIsTheStateOfThatFrame) {
    for (bool sphere : {true, false}) {
        SCOPED_TRACE(sphere ? "sphere" : "plane");
        for (int frames : {1, 2, 37, 400}) {
            SCOPED_TRACE(frames);
            FibSurface drawn, prepared;
            for (FibSurface* s : {&drawn, &prepared}) {
                s->setPointCount(987);
                s->setSphereMapping(sphere);
                s->setGrowthSpeed(0.37);
                // Nothing to record: the frame cycle is what counts here.
                s->setPointsVisible(false);
                s->setLinesVisible(false);
                s->setPolygonsVisible(false);
            }
            // The frames before the k-th are drawn (into the recorder), the
            // k-th runs only its update.
            for (int k = 1; k < frames; ++k) drawn.draw();
            drawn.update();
            // prepareFrame returns the frame it reached, here every frame asked for.
            EXPECT_EQ(prepared.prepareFrame(frames), frames);
            expectSameFrameState(drawn, prepared);
        }
    }
}

// Until full: the first frame whose update fills the ring, and no later one.
TEST_F(FibSurfaceTest, PrepareFrameUntilFullStopsAtTheFirstFullFrame) {
    FibSurface s;
    s.setPointCount(610);
    s.restartGrowth();
    // Until-full mode stops at the first frame whose update fills the ring of 610 and returns that
    // frame's number.
    const int frame = s.prepareFrame(1000000, true);
    EXPECT_EQ(s.points.size(), s.points.count());

    FibSurface before;
    before.setPointCount(610);
    before.restartGrowth();
    // One frame earlier the ring is not yet full, so no earlier frame would have stopped the
    // search.
    before.prepareFrame(frame - 1);
    EXPECT_LT(before.points.size(), before.points.count());
    // Speed 0: nothing grows, only the period moves on.
    FibSurface frozen;
    frozen.setGrowthSpeed(0.0);
    const int size = frozen.points.size();
    // At speed zero the ring never fills, so all five frames run. The period has taken four steps,
    // one fewer than the frames.
    EXPECT_EQ(frozen.prepareFrame(5, true), 5);
    EXPECT_EQ(frozen.points.size(), size);
    EXPECT_DOUBLE_EQ(frozen.period, 0.618 + 4 * 0.000001);
}

// A new angle re-places every point at once, keeps the growth where it
// stood, and finds the families in the angle's own sequence; what is no
// angle changes nothing.
TEST_F(FibSurfaceTest, DivergenceReplacesThePatternAtOnce) {
    FibSurface s;
    s.setSphereMapping(false);
    s.setPointCount(3000);
    s.prepareFrame(2000, true);
    ASSERT_EQ(s.points.size(), 3000);
    const ModelState before(s);

    // Serials, ages and size stay, while the oldest point moves to where the new angle puts it.
    s.setDivergence(DivergenceAngle::kLucasDegrees);
    const ModelState after(s);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.frontNumber, before.frontNumber);
    EXPECT_EQ(after.frontAge, before.frontAge);
    EXPECT_NE(after.oldest, before.oldest);
    // Every point where the Lucas angle puts it.
    FibPointSet lucas;
    lucas.setPlane();
    lucas.setDivergence(DivergenceAngle(DivergenceAngle::kLucasDegrees));
    lucas.setCount(3000);
    // A separate plane ring with the Lucas angle and the same growth is the reference, compared
    // exactly at every seventh index.
    lucas.setGrowth(s.points.growth());
    lucas.advance(0.0);
    for (int i = 0; i < 3000; i += 7) EXPECT_EQ(s.points.position(i), lucas.position(i)) << i;
    // The families step through 7, 11, 18, 29, 47, 76: Lucas numbers.
    std::vector<int> steps;
    // step(fib) turns a family's fib number into its step in the angle's sequence; for the Lucas
    // angle, step(5) is 7.
    for (const SpiralFamily& f : s.families) steps.push_back(s.points.divergence().step(f.fib));
    ASSERT_GE(steps.size(), 6u);
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 6),
              (std::vector<int>{7, 11, 18, 29, 47, 76}));
    EXPECT_GT(s.families.size(), 3u);

    for (const double bad : {0.0, -5.0, 180.5, std::nan("")}) {
        // 0, negatives, angles past 180 and NaN fail the validity check and leave both the model
        // and the angle as they were.
        s.setDivergence(bad);
        EXPECT_TRUE(ModelState(s) == after) << bad;
        EXPECT_EQ(s.points.divergence().degrees(), DivergenceAngle::kLucasDegrees);
    }
    // Back at the golden angle, the pattern is today's again.
    s.setDivergence(DivergenceAngle::kGoldenDegrees);
    // Going back to golden restores the first state exactly, the oldest point and the families
    // included.
    EXPECT_TRUE(ModelState(s) == before);
}
