// quillow-export's command line through its own parser: both ends of every
// ranged option are taken with their value, and the first value beyond each
// end is refused with a message naming the option.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "export/ExportOptions.h"
#include "scene/SceneFile.h"

namespace {

// Parses `option value -o x.png` as the tool's command line.
ExportOptions parse(const std::string& option, const std::string& value) {
    const std::vector<const char*> argv = {"quillow-export", option.c_str(), value.c_str(), "-o",
                                           "x.png"};
    ExportOptions o;
    EXPECT_FALSE(ExportOptions::parse(int(argv.size()), argv.data(), o));
    return o;
}

struct Range {
    std::string option;
    std::string lowest, highest;       // the ends, both accepted
    double lowestValue, highestValue;  // what the options then hold
    std::vector<std::string> refused;  // just beyond each end
    std::function<double(const ExportOptions&)> value;
};

TEST(ExportOptions, EveryRangeTakesBothEndsAndRefusesBeyond) {
    const Range ranges[] = {
        {"--points",
         "50",
         "99999",
         50,
         99999,
         {"49", "100000"},
         [](const ExportOptions& o) { return o.scene.pointCount; }},
        {"--point-size",
         "1",
         "64",
         1,
         64,
         {"0", "65"},
         [](const ExportOptions& o) { return o.scene.pointSize; }},
        {"--line-width",
         "1",
         "64",
         1,
         64,
         {"0", "65"},
         [](const ExportOptions& o) { return o.scene.lineWidth; }},
        {"--frames",
         "1",
         "10000000",
         1,
         10000000,
         {"0", "10000001"},
         [](const ExportOptions& o) { return o.frames.value_or(-1); }},
        // 1 means no multisampling; 4 is the only other count.
        {"--samples",
         "1",
         "4",
         0,
         4,
         {"0", "5", "65"},
         [](const ExportOptions& o) { return o.samples; }},
        {"--speed",
         "0.001",
         "1",
         0.001,
         1.0,
         {"0.000999", "1.000001"},
         [](const ExportOptions& o) { return o.scene.growthSpeed; }},
        {"--distance",
         "0.1",
         "100",
         0.1,
         100.0,
         {"0.0999", "100.0001"},
         [](const ExportOptions& o) { return o.distance; }},
        {"--orbit",
         "0,-90",
         "0,90",
         -90.0,
         90.0,
         {"0,-90.0001", "0,90.0001"},
         [](const ExportOptions& o) { return o.orbit ? (*o.orbit)[1] : -1000.0; }},
        {"--size",
         "1x1",
         "8192x8192",
         1,
         8192,
         {"0x1", "1x0", "8193x1", "1x8193"},
         [](const ExportOptions& o) { return o.width == o.height ? o.width : -1; }},
        // Above 0, up to 180; not a number, infinite or a word other than
        // golden or lucas is refused.
        {"--divergence",
         "1e-9",
         "180",
         1e-9,
         180.0,
         {"0", "-0", "-137.5", "180.0000001", "nan", "inf", "1e400", "abc", "99.5x", ""},
         [](const ExportOptions& o) { return o.scene.divergence; }},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.option);
        for (const auto& [text, expected] :
             {std::pair{r.lowest, r.lowestValue}, std::pair{r.highest, r.highestValue}}) {
            SCOPED_TRACE(text);
            try {
                EXPECT_EQ(r.value(parse(r.option, text)), expected);
            } catch (const ExportOptions::UsageError& e) {
                ADD_FAILURE() << "refused: " << e.what();
            }
        }
        for (const std::string& text : r.refused) {
            SCOPED_TRACE(text);
            try {
                parse(r.option, text);
                ADD_FAILURE() << "accepted";
            } catch (const ExportOptions::UsageError& e) {
                EXPECT_EQ(std::string(e.what()).rfind(r.option + ": '" + text + "'", 0), 0u)
                    << e.what();
            }
        }
    }
}

// The two named angles, and fixed families in the angle's own steps.
TEST(ExportOptions, DivergenceNamesAndTheAnglesSteps) {
    EXPECT_EQ(parse("--divergence", "golden").scene.divergence, DivergenceAngle::kGoldenDegrees);
    EXPECT_EQ(parse("--divergence", "Lucas").scene.divergence, DivergenceAngle::kLucasDegrees);
    EXPECT_EQ(ExportOptions{}.scene.divergence, DivergenceAngle::kGoldenDegrees);
    const auto families = [](const char* degrees, const char* lines) {
        const std::vector<const char*> argv = {
            "quillow-export",  "--divergence", degrees, "--spirals", "fixed",
            "--line-families", lines,          "-o",    "x.png"};
        ExportOptions o;
        ExportOptions::parse(int(argv.size()), argv.data(), o);
        return o.scene.lineSpiralMask;
    };
    EXPECT_EQ(families("lucas", "1,4,29,47"), (1u << 0) | (1u << 2) | (1u << 6) | (1u << 7));
    EXPECT_EQ(families("golden", "1,2,34"), (1u << 0) | (1u << 1) | (1u << 7));
    try {
        families("lucas", "2");
        ADD_FAILURE() << "2 is no Lucas step";
    } catch (const ExportOptions::UsageError& e) {
        EXPECT_STREQ(e.what(),
                     "--line-families: '2' is not allowed (the angle's steps 1, 3, 4, ... up to "
                     "2207)");
    }
}

// The chart is an SVG or PNG file, and enough to write on its own.
TEST(ExportOptions, ChartTakesAnSvgOrPngFile) {
    for (const char* good : {"c.SVG", "c.png"}) {
        const std::vector<const char*> argv = {"quillow-export", "--chart", good};
        ExportOptions o;
        EXPECT_FALSE(ExportOptions::parse(int(argv.size()), argv.data(), o)) << good;
        EXPECT_EQ(o.chartPath, good);
    }
    for (const char* bad : {"c.jpg", "c", ""}) {
        const std::vector<const char*> args = {"quillow-export", "--chart", bad};
        ExportOptions p;
        EXPECT_THROW(ExportOptions::parse(int(args.size()), args.data(), p),
                     ExportOptions::UsageError)
            << bad;
    }
}

// Four samples of colour and depth per pixel: the picture may have as many
// pixels as 4096x4096, not one row or column more.
TEST(ExportOptions, FourSamplesTakeUpTo4096x4096) {
    const auto parseSized = [](const std::string& size) {
        const std::vector<const char*> argv = {"quillow-export", "--samples", "4",    "--size",
                                               size.c_str(),     "-o",        "x.png"};
        ExportOptions o;
        EXPECT_FALSE(ExportOptions::parse(int(argv.size()), argv.data(), o));
        return o;
    };
    try {
        const ExportOptions largest = parseSized("4096x4096");
        EXPECT_EQ(largest.samples, 4);
        EXPECT_EQ(largest.width, 4096);
        EXPECT_EQ(largest.height, 4096);
    } catch (const ExportOptions::UsageError& e) {
        ADD_FAILURE() << "refused: " << e.what();
    }
    for (const std::string size : {"4097x4096", "4096x4097"}) {
        SCOPED_TRACE(size);
        try {
            parseSized(size);
            ADD_FAILURE() << "accepted";
        } catch (const ExportOptions::UsageError& e) {
            EXPECT_EQ(
                std::string(e.what()),
                "--samples: 4 needs a picture of at most 4096x4096 pixels (--size " + size + ")");
        }
    }
}

}  // namespace

// A scene's saved growth is kept while its pattern stays (any drawing option,
// or a pattern option that repeats the scene's value) and dropped when the
// number of points, the mapping or the density changes: that pattern is
// grown anew, a frozen scene at the default speed.
TEST(ExportOptions, ScenesGrowthGoesWithAnotherPattern) {
    const std::string path = ::testing::TempDir() + "quillow-options-growth.quillow";
    Scene saved;
    saved.pointCount = 1597;
    saved.sphere = false;
    saved.density = Scene::Density::Natural;
    saved.growthSpeed = 0.0;
    saved.growth = GrowthState{1597, 3000, -0.25};
    SceneFile::write(path, saved);
    const struct {
        std::vector<const char*> options;
        bool kept;
    } cases[] = {
        {{}, true},
        {{"--points", "1597", "--plane", "--density", "natural"}, true},
        {{"--spirals", "fixed", "--line-families", "21", "--show", "lines"}, true},
        {{"--size", "300x200", "--orbit", "10,-20", "--period", "0.5"}, true},
        {{"--points", "99999"}, false},
        {{"--points", "1596"}, false},
        {{"--sphere"}, false},
        {{"--density", "uniform"}, false},
        {{"--density", "slow"}, false},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"quillow-export", "--scene", path.c_str()};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.push_back("-o");
        argv.push_back("x.png");
        SCOPED_TRACE(c.options.empty() ? "(none)" : c.options[0]);
        ExportOptions o;
        ASSERT_FALSE(ExportOptions::parse(int(argv.size()), argv.data(), o));
        EXPECT_EQ(o.scene.growth, c.kept ? saved.growth : std::optional<GrowthState>{});
        EXPECT_EQ(o.scene.growthSpeed, c.kept ? 0.0 : Scene{}.growthSpeed);
    }
    std::remove(path.c_str());
}
