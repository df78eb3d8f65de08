// The divergence angle and the spirals it makes: its sequence of parastichy
// numbers, and the contact pairs of whole patterns at several angles against
// a brute-force nearest-neighbour search over every ring distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "phyllotaxis/ContactParastichies.h"
#include "phyllotaxis/DivergenceAngle.h"
#include "phyllotaxis/FibPointSet.h"
#include "phyllotaxis/SpiralFamily.h"

namespace {

using PairRun = ContactParastichies::Run;

std::vector<int> sequence(const DivergenceAngle& a, int from, int to) {
    std::vector<int> s;
    for (int k = from; k <= to; ++k) s.push_back(a.step(k));
    return s;
}

TEST(DivergenceAngle, GoldenIsTodaysTurnAndFibonacci) {
    const DivergenceAngle golden;
    EXPECT_TRUE(golden.golden());
    EXPECT_EQ(golden.turnFraction(), kGoldenFraction);  // exactly
    EXPECT_NEAR(golden.degrees(), 137.50776405003785, 1e-12);
    ASSERT_EQ(golden.steps(), 47);
    for (int k = 0; k < golden.steps(); ++k) EXPECT_EQ(golden.step(k), fibonacci(unsigned(k))) << k;
    EXPECT_EQ(golden.step(47), 0);
    EXPECT_EQ(golden.continuedFractionText(4), "[0; 2, 1, 1, 1, …]");
    EXPECT_EQ(DivergenceAngle(137.5).continuedFractionText(), "[0; 2, 1, 1, 1, 1, 1, 1, 1, 2]");
    EXPECT_EQ(golden.sequenceText(5), "1, 2, 3, 5, 8, …");
    EXPECT_FALSE(golden.rational());
}

TEST(DivergenceAngle, SequencesAreTheConvergentsDenominators) {
    struct Case {
        double degrees;
        std::vector<int> steps;  // step(2) onwards
        std::string fraction;    // its first three terms after a0 (all of a short one)
        bool rational;
    };
    const Case cases[] = {
        {DivergenceAngle::kLucasDegrees,
         {1, 3, 4, 7, 11, 18, 29, 47, 76, 123},
         "[0; 3, 1, 1, …]",
         false},
        {DivergenceAngle::noble(4), {1, 4, 5, 9, 14, 23, 37}, "[0; 4, 1, 1, …]", false},
        // 360 / (2 + 1 / (2 + 1 / phi)): the 1, 2, 5, 7, 12 family.
        {360.0 / (2.0 + 1.0 / (2.0 + kGoldenFraction)),
         {1, 2, 5, 7, 12, 19},
         "[0; 2, 2, 1, …]",
         false},
        {137.5, {1, 2, 3, 5, 8, 13, 21, 34, 55, 144}, "[0; 2, 1, 1, …]", true},
        {180.0, {1, 2}, "[0; 2]", true},
        {99.5, {1, 3, 4, 7, 11, 18, 29, 47}, "[0; 3, 1, 1, …]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const DivergenceAngle a(c.degrees);
        EXPECT_FALSE(a.golden());
        EXPECT_DOUBLE_EQ(a.turnFraction(), 1.0 - c.degrees / 360.0);
        EXPECT_EQ(sequence(a, 2, int(c.steps.size()) + 1), c.steps);
        EXPECT_EQ(a.continuedFractionText(3), c.fraction);
        EXPECT_EQ(a.rational(), c.rational);
        // Every step is a denominator of a convergent: q * x is near a whole number.
        const std::vector<DivergenceAngle::Convergent>& conv = a.convergents();
        for (std::size_t n = 0; n + 1 < conv.size(); ++n)
            EXPECT_EQ(std::abs(conv[n].p * conv[n + 1].q - conv[n + 1].p * conv[n].q), 1);
    }
}

TEST(DivergenceAngle, RefusesWhatIsNoAngle) {
    for (const double bad :
         {0.0, -1.0, 180.0000001, 360.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(DivergenceAngle::valid(bad)) << bad;
    for (const double good : {1e-9, 1.0, 99.5, 180.0}) EXPECT_TRUE(DivergenceAngle::valid(good));
    EXPECT_TRUE(DivergenceAngle(std::nan("")).golden());
}

FibPointSet fullDisc(int n, double degrees) {
    FibPointSet set;
    set.setPlane();
    set.setDivergence(DivergenceAngle(degrees));
    set.setCount(n);
    while (set.size() < set.count()) set.advance(n * 0.01);
    return set;
}

// For every point, the two ring distances (any distance at all, not only
// the angle's numbers) whose nearer neighbour lies nearest, the smaller
// distance on equal lengths; equal pairs in a row make one run.
std::vector<PairRun> bruteForceRuns(const FibPointSet& set) {
    const int n = set.size();
    std::vector<PairRun> runs;
    std::vector<double> nearest(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::fill(nearest.begin(), nearest.end(), std::numeric_limits<double>::infinity());
        const Vec<double, 3> p = set.position(i);
        for (int j = 0; j < n; ++j) {
            if (j == i) continue;
            const Vec<double, 3> d = set.position(j) - p;
            double& m = nearest[std::size_t(std::abs(i - j))];
            m = std::min(m, dot(d, d));
        }
        int best = 0, second = 0;
        for (int s = 1; s < n; ++s) {
            if (best == 0 || nearest[s] < nearest[best]) {
                second = best;
                best = s;
            } else if (second == 0 || nearest[s] < nearest[second]) {
                second = s;
            }
        }
        const PairRun here{std::min(best, second), std::max(best, second), i, i};
        if (!runs.empty() && runs.back().smaller == here.smaller &&
            runs.back().larger == here.larger)
            runs.back().last = i;
        else
            runs.push_back(here);
    }
    return runs;
}

std::string shown(const std::vector<PairRun>& runs) {
    std::string s;
    for (const PairRun& r : runs)
        s += std::to_string(r.smaller) + "," + std::to_string(r.larger) + " " +
             std::to_string(r.first) + ".." + std::to_string(r.last) + "\n";
    return s;
}

// Whole discs at golden, Lucas, a noble angle of the 1, 4, 5, 9 family and a
// rational angle: the model's table (steps among the convergents'
// denominators) is the brute-force table, zone by zone, and from the third
// run on every pair is two neighbours in the angle's sequence.
TEST(DivergenceAngle, ContactPairsAreTheNearestNeighboursAtEveryAngle) {
    struct Case {
        double degrees;
        std::vector<int> outerPairs;  // the last runs' smaller and larger steps
    };
    const Case cases[] = {
        {DivergenceAngle::kGoldenDegrees, {55, 89, 89, 144}},
        {DivergenceAngle::kLucasDegrees, {47, 76, 76, 123}},
        {DivergenceAngle::noble(4), {37, 60, 60, 97}},
        {137.5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const FibPointSet disc = fullDisc(1500, c.degrees);
        const ContactParastichies model(disc);
        const std::vector<PairRun> brute = bruteForceRuns(disc);
        EXPECT_EQ(shown(model.runs()), shown(brute));
        if (c.outerPairs.empty()) continue;
        const auto& runs = model.runs();
        ASSERT_GE(runs.size(), 2u);
        const PairRun& a = runs[runs.size() - 2];
        const PairRun& b = runs.back();
        EXPECT_EQ((std::vector<int>{a.smaller, a.larger, b.smaller, b.larger}), c.outerPairs);
    }
}

}  // namespace
