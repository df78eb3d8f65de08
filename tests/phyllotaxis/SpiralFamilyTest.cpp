#include <gtest/gtest.h>

#include <vector>

#include "phyllotaxis/FibPointSet.h"
#include "phyllotaxis/SpiralFamily.h"
#include "tests/phyllotaxis/StraightPointSet.h"

namespace {

std::vector<SpiralFamily> initial() {
    return {{5, 1, -1}, {6, 1, -1}, {7, 1, -1}};
}

FibPointSet fullRing(bool sphere) {
    FibPointSet s;
    if (sphere) s.setSphere();
    s.advance(4181.5);
    return s;
}

// Indices consecutive from 5, the last three open, every other zone closed
// where its successor three indices on begins (plus the step F(k + 2) - 1).
void expectWellFormed(const std::vector<SpiralFamily>& f) {
    ASSERT_GE(f.size(), 3u);
    for (std::size_t j = 0; j < f.size(); ++j) {
        EXPECT_EQ(f[j].fib, 5 + int(j));
        EXPECT_GE(f[j].first, 1);
        if (j > 0) {
            EXPECT_GE(f[j].first, f[j - 1].first);
        }
        if (j + 3 < f.size()) {
            EXPECT_EQ(f[j].last, f[j + 3].first + fibonacci(f[j].fib + 2) - 1);
        } else {
            EXPECT_EQ(f[j].last, -1);
        }
    }
}

}  // namespace

TEST(Fibonacci, Values) {
    const int expected[] = {0, 1, 1, 2, 3, 5, 8, 13, 21, 34, 55};
    for (unsigned n = 0; n <= 10; ++n) EXPECT_EQ(fibonacci(n), expected[n]) << n;
    EXPECT_EQ(fibonacci(17), 1597);
    EXPECT_EQ(fibonacci(46), 1836311903);
    // Past the largest int the value wraps like unsigned 32-bit arithmetic.
    EXPECT_EQ(fibonacci(47), static_cast<std::int32_t>(2971215073u));
}

TEST(SpiralFamilies, FullPlaneRingFindsStepsFiveTo233) {
    const FibPointSet s = fullRing(false);
    std::vector<SpiralFamily> f;
    rebuildFamilies(f, s);
    expectWellFormed(f);
    ASSERT_EQ(f.size(), 9u);  // 5, 8, 13, 21, 34, 55, 89, 144, 233
    EXPECT_EQ(fibonacci(f.back().fib), 233);
    for (const int j : {0, 1, 2}) EXPECT_EQ(f[std::size_t(j)].first, 1);
    EXPECT_GT(f[3].first, 1);  // family 21
    EXPECT_EQ(f, StraightPointSet::families(s.positions(), false, s.count()));
}

TEST(SpiralFamilies, FullSphereRingStopsAtTheEquator) {
    const FibPointSet s = fullRing(true);
    std::vector<SpiralFamily> f;
    rebuildFamilies(f, s);
    expectWellFormed(f);
    ASSERT_EQ(f.size(), 8u);  // 5 … 144
    EXPECT_EQ(fibonacci(f.back().fib), 144);
    EXPECT_EQ(f, StraightPointSet::families(s.positions(), true, s.count()));
}

TEST(SpiralFamilies, AtMost22PointsKeepTheInitialThree) {
    for (const bool sphere : {false, true}) {
        for (int n = 1; n <= 22; ++n) {
            FibPointSet s;
            if (sphere) s.setSphere();
            s.setCount(n < 2 ? 2 : 50);
            s.advance(n - 1.0);
            ASSERT_EQ(s.size(), n);
            std::vector<SpiralFamily> f{{9, 9, 9}};
            rebuildFamilies(f, s);
            EXPECT_EQ(f, initial()) << n << (sphere ? " sphere" : " plane");
        }
    }
}

// Family 5 is followed by family 8 at the first i where the step i -> i + 21
// is strictly shorter than the step i + 8 -> i + 13.
TEST(SpiralFamilies, EqualDistancesStartNoFamily) {
    std::vector<Vec<double, 3>> p(30);  // all at the origin: every step has length 0
    std::vector<SpiralFamily> f;
    rebuildFamilies(f, p);
    EXPECT_EQ(f, initial());

    p[15] = {1.0, 0.0, 0.0};  // i = 2: near 1, far 0; i = 1: both 0
    f = initial();
    ASSERT_TRUE(extendFamilies(f, p));
    const std::vector<SpiralFamily> want{{5, 1, 14}, {6, 1, -1}, {7, 1, -1}, {8, 2, -1}};
    EXPECT_EQ(f, want);
}
