// The contact parastichy pairs of full patterns against Vogel's model of the
// disc: the pair (F(k), F(k+1)) takes over near ring position
// sqrt(5) F(k)^2 / (4 pi), and the pairs only grow outwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "phyllotaxis/ContactParastichies.h"
#include "phyllotaxis/FibPointSet.h"
#include "phyllotaxis/SpiralFamily.h"

namespace {

using PairRun = ContactParastichies::Run;

FibPointSet fullSet(int n, bool sphere) {
    FibPointSet set;
    if (sphere) set.setSphere();
    set.setCount(n);
    while (set.size() < set.count()) set.advance(n * 0.001);
    return set;
}

// Index k of a Fibonacci step (F(k) = step, k >= 2), or -1.
int fibIndex(int step) {
    for (unsigned k = 2; k < 40; ++k)
        if (fibonacci(k) == step) return int(k);
    return -1;
}

// Consecutive Fibonacci steps, one index further than the run before.
void expectGrowingPairs(const std::vector<PairRun>& runs) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fibIndex(runs[i].larger), fibIndex(runs[i].smaller) + 1);
        if (i > 0) {
            EXPECT_EQ(runs[i].first, runs[i - 1].last + 1);
            EXPECT_EQ(fibIndex(runs[i].smaller), fibIndex(runs[i - 1].smaller) + 1);
        }
    }
}

TEST(ContactParastichies, DiscSwitchesWhereVogelsModelPutsThem) {
    const FibPointSet disc = fullSet(4181, false);
    const ContactParastichies contacts(disc);
    const auto& runs = contacts.runs();
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().first, 0);
    EXPECT_EQ(runs.back().last, 4180);
    expectGrowingPairs(runs);

    int checked = 0;
    for (const PairRun& r : runs) {
        if (r.smaller < 13) continue;
        const double theory = std::sqrt(5.0) * r.smaller * r.smaller / (4.0 * std::numbers::pi);
        EXPECT_NEAR(r.first, theory, 0.2 * theory) << r.smaller << "," << r.larger;
        ++checked;
    }
    // (13, 21) up to (144, 233) on 4181 points.
    EXPECT_EQ(checked, 6);
    EXPECT_EQ(runs.back().smaller, 144);
}

// The sphere's rings widen to the equator and narrow again: the pairs grow
// to (55, 89) there and shrink in mirror image towards the south pole.
TEST(ContactParastichies, SphereGrowsToTheEquatorAndMirrorsBack) {
    const int n = 4181;
    const FibPointSet sphere = fullSet(n, true);
    const ContactParastichies contacts(sphere);
    const auto& runs = contacts.runs();
    std::size_t widest = 0;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].larger > runs[widest].larger) widest = i;
    EXPECT_EQ(runs[widest].smaller, 55);
    EXPECT_LT(runs[widest].first, n / 2);
    EXPECT_GT(runs[widest].last, n / 2);
    expectGrowingPairs({runs.begin(), runs.begin() + widest + 1});
    // Each northern run from (5, 8) on has its mirror image in the south.
    for (std::size_t i = 0; i < widest; ++i) {
        if (runs[i].smaller < 5) continue;
        const PairRun& north = runs[i];
        const PairRun& south = runs[2 * widest - i];
        EXPECT_EQ(south.smaller, north.smaller);
        EXPECT_EQ(south.larger, north.larger);
        EXPECT_NEAR(south.last, n - 1 - north.first, 3);
        EXPECT_NEAR(south.first, n - 1 - north.last, 3);
    }
}

// The whole table against a brute-force search written apart from the
// model's code: for every point, every other point of the ring whose ring
// distance is a Fibonacci step is a candidate; the two nearest steps (the
// smaller step on equal distances) make its pair, and equal pairs in a row
// make one run.
std::vector<PairRun> bruteForceRuns(const FibPointSet& set) {
    const int n = set.size();
    std::vector<int> fibOf(std::size_t(n), -1);  // ring distance -> Fibonacci index
    for (unsigned k = 2; fibonacci(k) < n; ++k) fibOf[std::size_t(fibonacci(k))] = int(k);
    std::vector<PairRun> runs;
    for (int i = 0; i < n; ++i) {
        std::vector<double> nearest(40, std::numeric_limits<double>::infinity());
        const Vec<double, 3> p = set.position(i);
        for (int j = 0; j < n; ++j) {
            const int k = fibOf[std::size_t(std::abs(i - j))];
            if (k < 0) continue;
            const Vec<double, 3> d = set.position(j) - p;
            nearest[std::size_t(k)] = std::min(nearest[std::size_t(k)], dot(d, d));
        }
        std::vector<std::pair<double, int>> byDistance;
        for (unsigned k = 2; k < nearest.size(); ++k)
            if (std::isfinite(nearest[k])) byDistance.push_back({nearest[k], int(fibonacci(k))});
        std::sort(byDistance.begin(), byDistance.end());
        const int a = byDistance.at(0).second, b = byDistance.at(1).second;
        const PairRun here{std::min(a, b), std::max(a, b), i, i};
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

TEST(ContactParastichies, WholeTableIsTheNearestNeighboursOfEveryPoint) {
    for (const bool sphere : {false, true}) {
        for (const int n : {50, 377, 4181, 20000}) {
            SCOPED_TRACE(std::string(sphere ? "sphere " : "disc ") + std::to_string(n));
            const FibPointSet set = fullSet(n, sphere);
            ASSERT_EQ(set.size(), n);
            const std::vector<PairRun> expected = bruteForceRuns(set);
            const ContactParastichies contacts(set);
            EXPECT_EQ(shown(contacts.runs()), shown(expected));
        }
    }
}

TEST(ContactParastichies, TooFewPointsHaveNoPair) {
    FibPointSet set;
    set.advance(0.5);  // points 0 and 1
    ASSERT_EQ(set.size(), 2);
    EXPECT_TRUE(ContactParastichies(set).runs().empty());
    set.advance(1.0);
    ASSERT_EQ(set.size(), 3);
    // The middle point has a neighbour at step 1 only (step 2 runs off the
    // ring on both sides): it shares its neighbours' pair instead of pairing
    // step 1 with a step 0 that is no spiral family.
    EXPECT_EQ(ContactParastichies(set).runs(), (std::vector<PairRun>{{1, 2, 0, 2}}));
}

}  // namespace
