/*
 * Checks FibPointSet, a ring of points read by index from the newest (0) to the oldest:
 * advance(dt) ages every point by dt and births new ones at the front, while setCount bounds how
 * many the ring keeps, with maxAge held at count - 2. apply() picks the mapping and density law
 * for loops over every combination. StraightPointSet's place(index, age) is the reference the fast
 * placement must match. Out-of-range reads, serials wrapping past the largest int, and growth
 * saved with growth() and restored with setGrowth() are covered too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "phyllotaxis/FibPointSet.h"
#include "tests/phyllotaxis/StraightPointSet.h"

namespace {

// The order of the laws is the number int(law) prints in the trace of
// PlacementAgreesWithTheFormulas: 0 uniform, 1 natural, 2 slow centre.
enum class Law { Uniform, Natural, SlowCentre };

void apply(FibPointSet& s, bool sphere, Law law) {
    if (sphere)
        s.setSphere();
    else
        s.setPlane();
    switch (law) {
        case Law::Uniform:
            s.setUniformDensity();
            break;
        case Law::Natural:
            s.setNaturalDensity();
            break;
        case Law::SlowCentre:
            s.setSlowCentre();
            break;
    }
}

double radius(const Vec<double, 3>& p) {
    return std::hypot(p[0], p[1]);
}

}  // namespace

// From empty, point 0 ages 4.25 and point k has age 4.25 - k. A point lives once its age is above
// -1, so points 1 to 5 are born, with the front, point 5, at -0.75.
TEST(FibPointSet, StepOfFourAndAQuarterBreedsFivePoints) {
    FibPointSet s;
    s.advance(4.25);
    ASSERT_EQ(s.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.point(i).index, 5 - i) << i;
        EXPECT_DOUBLE_EQ(s.point(i).age, i - 0.75) << i;
    }
    // number() hides the newest and the oldest point.
    EXPECT_EQ(s.number(0), 0);
    EXPECT_EQ(s.number(1), 4);
    EXPECT_EQ(s.number(4), 1);
    EXPECT_EQ(s.number(5), 0);
}

TEST(FibPointSet, StepsNotAboveZeroOnlyPlace) {
    for (const double dt : {0.0, -3.0, double(NAN), double(INFINITY)}) {
        SCOPED_TRACE(dt);
        FibPointSet s;
        s.advance(dt);  // an empty set gets point 0
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s.point(0).index, 0);
        EXPECT_EQ(s.point(0).age, 0.0);
        EXPECT_EQ(s.position(0), (Vec<double, 3>{0.0, 0.0, 0.0}));

        // From point 0 at age 0, a step of 20.5 gives points 0 to 21 (22 in all), with the front
        // at -0.5.
        s.advance(20.5);
        const FibPoint before = s.point(7);
        s.setSphere();
        s.advance(dt);  // ages stay; the new mapping shows at once
        EXPECT_EQ(s.size(), 22);
        EXPECT_EQ(s.point(7).age, before.age);
        EXPECT_EQ(s.point(7).index, before.index);
        EXPECT_NEAR(length(s.position(7)), 1.0, 1e-15);
        EXPECT_NE(s.position(7)[2], 0.0);
    }
}

// Ten steps of 0.7 age point 0 to 7, but the ring keeps 5 points, so the oldest live one is past
// maxAge = 5 - 2 = 3 and sits on the rim.
TEST(FibPointSet, FullNaturalPlaneOfFiveReachesTheRim) {
    FibPointSet s;
    s.setCount(5);
    s.setNaturalDensity();
    for (int k = 0; k < 10; ++k) s.advance(0.7);
    ASSERT_EQ(s.size(), 5);
    ASSERT_EQ(s.count(), 5);
    EXPECT_EQ(s.maxAge(), 3.0);
    EXPECT_GT(s.point(4).age, 3.0);
    EXPECT_NEAR(radius(s.position(4)), 1.0, 1e-15);
    for (int i = 0; i < 4; ++i) {
        // Younger points lie at radius age / maxAge; the max with 0 holds the front, at a negative
        // age, at the centre.
        EXPECT_NEAR(radius(s.position(i)), std::max(s.point(i).age, 0.0) / 3.0, 1e-15) << i;
        EXPECT_EQ(s.position(i)[2], 0.0);
    }
}

TEST(FibPointSet, UniformSphereSpacesHeightsEvenly) {
    FibPointSet s;
    s.setSphere();
    s.advance(4181.0 + 0.375);  // full, the front at age -0.625
    ASSERT_EQ(s.size(), 4181);
    // Index i has age i - 0.625, so index 4180 at 4179.375 is past maxAge 4179 and reaches the
    // south pole, while the front, at a negative age, is at the north pole.
    const int n = s.count();
    EXPECT_DOUBLE_EQ(s.position(0)[2], 1.0);
    EXPECT_DOUBLE_EQ(s.position(n - 1)[2], -1.0);
    // Between the poles each unit of age lowers the height by 2 / maxAge, and maxAge is n - 2.
    const double spacing = 2.0 / (n - 2);
    for (int i = 2; i < n - 1; ++i)
        ASSERT_NEAR(s.position(i - 1)[2] - s.position(i)[2], spacing, 1e-12) << i;
    for (int i = 0; i < n; ++i) ASSERT_NEAR(length(s.position(i)), 1.0, 1e-15) << i;
}

TEST(FibPointSet, ReadsOutsideTheLiveRangeGiveOriginAndZero) {
    FibPointSet s;
    EXPECT_EQ(s.position(0), (Vec<double, 3>{}));  // empty
    EXPECT_EQ(s.number(0), 0);
    s.advance(30.5);
    const int n = s.size();
    for (const int i : {-1, n, n + 5, INT_MIN, INT_MAX}) {
        EXPECT_EQ(s.position(i), (Vec<double, 3>{})) << i;
        EXPECT_EQ(s.number(i), 0) << i;
        EXPECT_EQ(s.point(i).index, 0) << i;
    }
    // After 30.5 the front is point 31, so index n - 1 is point 0, which reports 0 as the oldest,
    // and index n - 2 is serial 1.
    EXPECT_EQ(s.number(0), 0);
    EXPECT_EQ(s.number(n - 1), 0);
    EXPECT_EQ(s.number(n - 2), 1);
    EXPECT_NE(s.position(n - 1), (Vec<double, 3>{}));
}

// Requests below 2 are ignored. Any other request sets the count: it drops the oldest points when
// below the size and keeps every point when above it. The default capacity is 4181.
TEST(FibPointSet, SetCount) {
    struct Case {
        std::string name;
        int grown;  // points alive before the call (capacity 4181)
        int request;
        int size;  // afterwards
        int count;
    };
    const Case cases[] = {
        {"equal to the size", 300, 300, 300, 4181},
        {"one is ignored", 300, 1, 300, 4181},
        {"zero is ignored", 300, 0, 300, 4181},
        {"negative is ignored", 300, -7, 300, 4181},
        {"two", 300, 2, 2, 2},
        {"shrink below the size", 300, 100, 100, 100},
        {"grow above the size", 300, 5000, 300, 5000},
        {"the capacity while filling", 300, 4181, 300, 4181},
        {"halve a full ring", 4181, 2090, 2090, 2090},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FibPointSet s;
        // A step of grown - 1 from empty ages point 0 to grown - 1 and leaves the front at age 0,
        // so exactly grown points live.
        s.advance(c.grown - 1.0);
        ASSERT_EQ(s.size(), c.grown);
        const FibPoint front = s.point(0);
        const Vec<double, 3> frontPos = s.position(0);
        s.setCount(c.request);
        EXPECT_EQ(s.size(), c.size);
        EXPECT_EQ(s.count(), c.count);
        EXPECT_EQ(s.maxAge(), c.count - 2.0);
        // The newest points survive unchanged, positions included.
        EXPECT_EQ(s.point(0).index, front.index);
        EXPECT_EQ(s.point(0).age, front.age);
        EXPECT_EQ(s.position(0), frontPos);
        // Shrinking drops the oldest, so the last kept index is front.index - (size - 1).
        EXPECT_EQ(s.point(c.size - 1).index, front.index - (c.size - 1));
    }
}

TEST(FibPointSet, HalvedRingHasItsOldestOnTheRim) {
    FibPointSet s;
    // The ring is full of 4181 points, and the front, point 4182, is at -0.5, so index i has age i
    // - 0.5.
    s.advance(4181.5);
    s.setCount(2090);
    // A step of 0 re-places with the new maxAge 2088. Index 2089, at age 2088.5, is past it and on
    // the rim; index 2087, at 2086.5, is inside.
    s.advance(0.0);
    EXPECT_EQ(s.size(), 2090);
    EXPECT_NEAR(radius(s.position(2089)), 1.0, 1e-15);
    EXPECT_LT(radius(s.position(2087)), 1.0);
}

// Repeating a large request while the ring is still filling must not reallocate, so the address of
// position(0) stays put over five frames.
TEST(FibPointSet, CapacityRequestWhileFillingKeepsTheStorage) {
    FibPointSet s;
    s.setCount(99999);
    s.advance(10.0);
    const Vec<double, 3>* storage = &s.position(0);
    for (int frame = 0; frame < 5; ++frame) {
        s.setCount(99999);
        s.advance(10.0);
        ASSERT_EQ(&s.position(0), storage);
    }
    // Six steps of 10 age point 0 to 60 and leave the front, point 60, at age 0, so 61 points
    // live.
    EXPECT_EQ(s.size(), 61);
}

TEST(FibPointSet, RestartNumbersFromZeroAgain) {
    FibPointSet s;
    s.advance(5000.0);
    s.setCount(300);
    s.restart();
    EXPECT_EQ(s.size(), 0);
    EXPECT_EQ(s.count(), 300);
    EXPECT_EQ(s.maxAge(), 298.0);
    // Serials start again from 0: an age of 2.5 gives points 0 to 3, with the front at -0.5.
    s.advance(2.5);
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s.point(3).index, 0);
    EXPECT_EQ(s.point(3).age, 2.5);
    EXPECT_EQ(s.point(0).index, 3);
}

TEST(FibPointSet, SerialNumbersWrapPastTheLargestInt) {
    FibPointSet s;
    s.setCount(50);
    s.advance(2147483646.5);  // the front is number INT32_MAX
    ASSERT_EQ(s.point(0).index, INT32_MAX);
    // Three more births take the serials past INT32_MAX to INT32_MIN, INT32_MIN + 1 and INT32_MIN
    // + 2.
    s.advance(3.0);
    EXPECT_EQ(s.point(0).index, INT32_MIN + 2);
    EXPECT_EQ(s.point(2).index, INT32_MIN);
    EXPECT_EQ(s.point(3).index, INT32_MAX);
    EXPECT_EQ(s.number(3), INT32_MAX);
    StraightPointSet ref;
    ref.setCount(50);
    for (int i = 0; i < s.size(); ++i) {
        const Vec<double, 3> p = s.position(i);
        ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1])) << i;
        ASSERT_LE(radius(p), 1.0) << i;
        // Near 2^31 the angle itself is only good to about 1e-6.
        const Vec<double, 3> want = ref.place(s.point(i).index, s.point(i).age);
        ASSERT_NEAR(length(p - want), 0.0, 1e-5) << i;
    }
}

// A count of 2 makes maxAge 0, so both points stay at the start under every law: the origin on the
// plane, the north pole on the sphere.
TEST(FibPointSet, TwoPointsSitAtTheStart) {
    for (const bool sphere : {false, true}) {
        for (const Law law : {Law::Uniform, Law::Natural, Law::SlowCentre}) {
            FibPointSet s;
            apply(s, sphere, law);
            s.setCount(2);
            s.advance(7.5);
            ASSERT_EQ(s.size(), 2);
            const Vec<double, 3> start{0.0, 0.0, sphere ? 1.0 : 0.0};
            EXPECT_EQ(s.position(0), start);
            EXPECT_EQ(s.position(1), start);
        }
    }
}

// A front age a hair above -1 puts the oldest of a full ring within rounding
// of N - 2: it must land on the rim or the south pole, not off the surface.
TEST(FibPointSet, OldestWithinRoundingOfTheLastAgeStaysOnTheSurface) {
    for (const bool sphere : {false, true}) {
        for (const Law law : {Law::Uniform, Law::Natural, Law::SlowCentre}) {
            FibPointSet s;
            apply(s, sphere, law);
            s.advance(4181.25);         // full, front at -0.75
            s.advance(0.75 + 0x1p-53);  // one birth, front at -1 + 2^-53
            ASSERT_EQ(s.point(0).age, -1.0 + 0x1p-53);
            // The oldest, index 4180, has age 4179 + 2^-53, which is within rounding of maxAge
            // 4179.
            const Vec<double, 3> oldest = s.position(4180);
            EXPECT_NEAR(sphere ? -oldest[2] : radius(oldest), 1.0, 1e-15);
            for (int i = 0; i < s.size(); ++i) {
                const Vec<double, 3>& p = s.position(i);
                ASSERT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
                ASSERT_LE(sphere ? std::abs(length(p) - 1.0) : length(p) - 1.0, 1e-14) << i;
            }
        }
    }
}

// The fast placement against the formulas, one call per function, on full
// rings whose serial numbers are below 1e5 and near 1e6.
TEST(FibPointSet, PlacementAgreesWithTheFormulas) {
    struct Case {
        int count;
        double grow;
        double tolerance;
    };
    for (const Case c : {Case{99999, 99999.25, 1e-9}, Case{4181, 1e6 + 0.5, 1e-8},
                         Case{99999, 1e6 - 0.75, 1e-8}, Case{377, 12345.125, 1e-9}}) {
        for (const bool sphere : {false, true}) {
            for (const Law law : {Law::Uniform, Law::Natural, Law::SlowCentre}) {
                SCOPED_TRACE(std::to_string(c.count) + (sphere ? " sphere" : " plane") + " law " +
                             std::to_string(int(law)));
                FibPointSet s;
                apply(s, sphere, law);
                s.setCount(c.count);
                s.advance(c.grow);
                ASSERT_EQ(s.size(), c.count);
                StraightPointSet ref;
                ref.setCount(c.count);
                ref.sphere = sphere;
                ref.uniform = law == Law::Uniform;
                ref.natural = law == Law::Natural;
                double worst = 0.0;
                for (int i = 0; i < s.size(); ++i) {
                    const FibPoint p = s.point(i);
                    worst = std::max(worst, length(s.position(i) - ref.place(p.index, p.age)));
                }
                EXPECT_LE(worst, c.tolerance);
            }
        }
    }
}

// A ring set back to another's growth is placed exactly as that one, points
// and numbers; a growth that does not fit the ring is brought into it.
TEST(FibPointSet, GrowthSetBackPlacesTheSamePoints) {
    // 37 steps of 7.3 age point 0 to 270.1, so the ring of 500 is still filling, as the next two
    // checks require.
    FibPointSet grown;
    grown.setCount(500);
    grown.setNaturalDensity();
    for (int i = 0; i < 37; ++i) grown.advance(7.3);
    const GrowthState saved = grown.growth();
    ASSERT_GT(saved.livePoints, 200);
    ASSERT_LT(saved.livePoints, 500);

    FibPointSet opened;
    opened.setCount(500);
    opened.setNaturalDensity();
    opened.advance(3.0);  // another growth, forgotten
    opened.setGrowth(saved);
    opened.advance(0.0);
    EXPECT_EQ(opened.growth(), saved);
    for (int i = 0; i < grown.size(); ++i) {
        EXPECT_EQ(opened.position(i), grown.position(i)) << i;
        EXPECT_EQ(opened.number(i), grown.number(i)) << i;
    }

    // A live count above the ring's 500 is cut to 500 and a NaN third field becomes 0, while the
    // middle value 123 is kept.
    opened.setGrowth({9999, 123, std::nan("")});
    EXPECT_EQ(opened.growth(), (GrowthState{500, 123, 0.0}));
    opened.setGrowth({0, 77, -0.5});  // empty: the next advance starts at 0
    opened.advance(0.0);
    // From empty, the step of 0 places point 0 alone, leaving one live point with second and third
    // fields 0.
    EXPECT_EQ(opened.growth(), (GrowthState{1, 0, 0.0}));
}
