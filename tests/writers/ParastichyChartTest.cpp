// The parastichy chart: its model made from the contact-pair table (one step
// per row, at the row's radius), Vogel's switches for the golden angle where
// the table switches, and the SVG drawn from the very same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "phyllotaxis/ContactParastichies.h"
#include "phyllotaxis/FibSurface.h"
#include "phyllotaxis/ParastichyChart.h"
#include "writers/SvgWriter.h"

namespace {

void grow(FibSurface& s, double degrees, int points) {
    s.setSphereMapping(false);
    s.setDivergence(degrees);
    s.setPointCount(points);
    s.prepareFrame(100000, true);
    ASSERT_EQ(s.points.size(), points);
}

TEST(ParastichyChart, OneStepPerContactRowAtItsRadius) {
    FibSurface s;
    grow(s, DivergenceAngle::kLucasDegrees, 3000);
    const ParastichyChart chart(s);
    const ContactParastichies table(s.points);
    ASSERT_EQ(chart.steps.size(), table.runs().size());
    bool lucas29 = false;
    for (std::size_t i = 0; i < chart.steps.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& run = table.runs()[i];
        const Vec<double, 3>& p = s.points.position(run.first);
        EXPECT_EQ(chart.steps[i].smaller, run.smaller);
        EXPECT_EQ(chart.steps[i].larger, run.larger);
        EXPECT_DOUBLE_EQ(chart.steps[i].from, std::hypot(p[0], p[1]));
        if (i + 1 < chart.steps.size()) {
            EXPECT_EQ(chart.steps[i].to, chart.steps[i + 1].from);
        }
        lucas29 |= run.smaller == 29 && run.larger == 47;
    }
    EXPECT_TRUE(lucas29);
    // The axis of numbers marks the Lucas numbers, and the zones the
    // adaptive families in their order.
    EXPECT_EQ(std::vector<int>(chart.yTicks.begin(), chart.yTicks.begin() + 6),
              (std::vector<int>{1, 3, 4, 7, 11, 18}));
    ASSERT_EQ(chart.zones.size(), s.families.size());
    for (std::size_t i = 0; i < chart.zones.size(); ++i)
        EXPECT_EQ(chart.zones[i].step, s.points.divergence().step(s.families[i].fib));
    EXPECT_TRUE(chart.note.empty());
    EXPECT_NE(chart.title.find("99.502°"), std::string::npos) << chart.title;
}

// Each predicted switch of the golden angle falls near the start of the
// table's run it predicts (Vogel's model is the lattice's approximation).
TEST(ParastichyChart, GoldenSwitchesWhereVogelPutsThem) {
    FibSurface s;
    grow(s, DivergenceAngle::kGoldenDegrees, 4181);
    const ParastichyChart chart(s);
    ASSERT_GE(chart.switches.size(), 6u);
    int matched = 0;
    for (const double x : chart.switches) {
        if (x < 0.05) continue;  // the first few points are no lattice yet
        double nearest = 1.0;
        for (const auto& st : chart.steps) nearest = std::min(nearest, std::abs(st.from - x));
        EXPECT_LT(nearest, 0.06 * x) << x;
        ++matched;
    }
    EXPECT_GE(matched, 5);
    // A rational angle says it has rays, not spirals, and predicts nothing.
    s.setDivergence(137.5);
    const ParastichyChart rays(s);
    EXPECT_NE(rays.note.find("55/144"), std::string::npos) << rays.note;
    EXPECT_TRUE(rays.switches.empty());
    // Its rays are said to be there only where the head is large enough for
    // them to touch: 3/8 of a turn shows 8 rays here; at 99.5° (199/720)
    // these points still make the Lucas spirals, up to 123/199.
    for (const auto& [degrees, shown] : {std::pair{135.0, true}, std::pair{99.5, false}}) {
        s.setDivergence(degrees);
        const ParastichyChart chart(s);
        EXPECT_EQ(chart.rays, shown) << degrees << ": " << chart.note;
        EXPECT_EQ(chart.note.find("no spirals") != std::string::npos, shown) << chart.note;
    }
}

// The file's steps carry the model's numbers exactly, drawn where the
// layout puts them.
TEST(ParastichyChart, SvgDrawsTheModelsNumbers) {
    FibSurface s;
    grow(s, DivergenceAngle::kLucasDegrees, 3000);
    const ParastichyChart chart(s);
    std::FILE* f = std::tmpfile();
    ASSERT_TRUE(f);
    ASSERT_TRUE(SvgWriter::writeChart(f, chart, 900, 500));
    std::rewind(f);
    std::string svg;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) svg.append(buf, n);
    std::fclose(f);

    const std::regex step(
        "class=\"step\" data-smaller=\"(\\d+)\" data-larger=\"(\\d+)\" data-from=\"([^\"]+)\" "
        "data-to=\"([^\"]+)\"[^>]*>\\n<polyline points=\"([0-9.]+),([0-9.]+) ");
    std::vector<ParastichyChart::Step> read;
    const ParastichyChart::Layout l = chart.layout(900, 500);
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), step); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        read.push_back({std::strtod(m[3].str().c_str(), nullptr),
                        std::strtod(m[4].str().c_str(), nullptr), std::stoi(m[1]),
                        std::stoi(m[2])});
        const auto& st = read.back();
        EXPECT_NEAR(std::stod(m[5]), l.x(chart, st.from), 0.006);
        EXPECT_NEAR(std::stod(m[6]), l.y(chart, st.smaller), 0.006);
    }
    ASSERT_EQ(read.size(), chart.steps.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].smaller, chart.steps[i].smaller);
        EXPECT_EQ(read[i].larger, chart.steps[i].larger);
        EXPECT_EQ(read[i].from, chart.steps[i].from);
        EXPECT_EQ(read[i].to, chart.steps[i].to);
    }
    EXPECT_NE(svg.find(">29/47</text>"), std::string::npos);
}

}  // namespace
