// Ver > "Análisis" in the running program: the chart the window shows is
// the model the exported chart is written from (its numbers, not its
// pixels), it is rebuilt only when the pattern changes, the angle typed
// re-places the pattern and relabels the fixed-family buttons, and an angle
// that is none is refused in one line and changes nothing.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "phyllotaxis/DivergenceAngle.h"
#include "phyllotaxis/ParastichyChart.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/TempFolder.h"
#include "ui/AnalysisWindow.h"
#include "ui/ChartView.h"
#include "ui/ValueField.h"

namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every match of `pattern` in `text`, each as its groups.
std::vector<std::vector<std::string>> matches(const std::string& text, const char* pattern) {
    std::vector<std::vector<std::string>> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        std::vector<std::string> groups;
        for (std::size_t g = 1; g < it->size(); ++g) groups.push_back((*it)[g].str());
        out.push_back(groups);
    }
    return out;
}

double number(const std::string& s) {
    return std::strtod(s.c_str(), nullptr);
}

class AnalysisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        driver.show();
        ASSERT_TRUE(driver.runFrames(2));
        Quillow& q = driver.program();
        // A still pattern on the disc, so that the window and the file see
        // the same one.
        q.palette.sphereMapping.emit(false);
        q.palette.pointCount.emit(3000);
        q.surface.prepareFrame(100000, true);
        q.palette.growthSpeed.emit(0.0);
        window = q.palette.makeAnalysisWindow(q.surface.points.divergence().degrees());
        window->show();
        ASSERT_TRUE(driver.runFrames(1));
    }

    ProgramDriver driver;
    AnalysisWindow* window = nullptr;
    const TempFolder temp{"quillow-analysis-test"};
};

// For the golden and the Lucas angle (typed into the window), the steps,
// zones, switches and ticks of the window's chart are the numbers of the
// SVG that "Exportar gráfico..." writes at that moment, every digit.
TEST_F(AnalysisTest, WindowsChartIsTheExportedChartsModel) {
    Quillow& q = driver.program();
    for (const char* typed : {"137.50776405003785", "99.50155281"}) {
        SCOPED_TRACE(typed);
        if (std::string(typed) != "137.50776405003785") window->typed(typed);
        q.analysisFeed.refresh();
        ASSERT_TRUE(window->chartView->chart());
        const ParastichyChart& shown = *window->chartView->chart();
        const auto path = temp.path() / "chart.svg";
        ASSERT_EQ(q.sceneFiles.exportChartTo(path.string()), "");
        const std::string svg = slurp(path);

        const auto steps = matches(svg,
                                   "class=\"step\" data-smaller=\"(\\d+)\" data-larger=\"(\\d+)\" "
                                   "data-from=\"([^\"]+)\" data-to=\"([^\"]+)\"");
        ASSERT_EQ(steps.size(), shown.steps.size());
        ASSERT_GE(steps.size(), 3u);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(std::stoi(steps[i][0]), shown.steps[i].smaller) << i;
            EXPECT_EQ(std::stoi(steps[i][1]), shown.steps[i].larger) << i;
            EXPECT_EQ(number(steps[i][2]), shown.steps[i].from) << i;
            EXPECT_EQ(number(steps[i][3]), shown.steps[i].to) << i;
        }
        const auto zones = matches(
            svg, "class=\"zone\" data-step=\"(\\d+)\" data-from=\"([^\"]+)\" data-to=\"([^\"]+)\"");
        ASSERT_EQ(zones.size(), shown.zones.size());
        for (std::size_t i = 0; i < zones.size(); ++i) {
            EXPECT_EQ(std::stoi(zones[i][0]), shown.zones[i].step) << i;
            EXPECT_EQ(number(zones[i][1]), shown.zones[i].from) << i;
            EXPECT_EQ(number(zones[i][2]), shown.zones[i].to) << i;
        }
        const auto switches = matches(svg, "class=\"switch\" data-x=\"([^\"]+)\"");
        ASSERT_EQ(switches.size(), shown.switches.size());
        for (std::size_t i = 0; i < switches.size(); ++i)
            EXPECT_EQ(number(switches[i][0]), shown.switches[i]) << i;
        std::vector<int> yTicks;
        for (const auto& m : matches(svg, "class=\"ytick\" data-y=\"(\\d+)\""))
            yTicks.push_back(std::stoi(m[0]));
        EXPECT_EQ(yTicks, shown.yTicks);
        EXPECT_NE(svg.find(shown.title.substr(0, 8)), std::string::npos) << shown.title;
    }
}

// The typed angle re-places the pattern, relabels the fixed-family buttons
// with the angle's steps and is the scene's; the chart follows at the next
// look, and a look at an unchanged pattern rebuilds nothing.
TEST_F(AnalysisTest, TypedAngleReplacesThePatternAndTheChartFollowsOnce) {
    Quillow& q = driver.program();
    q.analysisFeed.refresh();
    EXPECT_FALSE(q.analysisFeed.refresh()) << "an unchanged pattern was searched again";
    const std::vector<Vec<double, 3>> before(q.surface.points.positions().begin(),
                                             q.surface.points.positions().end());
    window->typed("99.5");
    EXPECT_EQ(q.surface.points.divergence().degrees(), 99.5);
    EXPECT_EQ(q.sceneFiles.currentScene().divergence, 99.5);
    EXPECT_NE(q.surface.points.position(10), before[10]);
    const char* lucas[] = {"1", "3", "4", "7", "11", "18", "29", "47"};
    for (int k = 0; k < 8; ++k) {
        std::string label = q.palette.spiralButtons[k]->label();
        label.erase(label.find_last_not_of(' ') + 1);  // written as the golden labels are
        EXPECT_EQ(label, lucas[k]) << k;
    }
    EXPECT_TRUE(q.analysisFeed.refresh());
    EXPECT_NE(window->chartView->chart()->title.find("99.500°"), std::string::npos);
    EXPECT_FALSE(q.analysisFeed.refresh());
}

// 0, a negative angle, one above 180 and text that is no number are each
// refused in one line of the user's language; the angle, the pattern and the
// field stay as they were.
TEST_F(AnalysisTest, BadAnglesAreRefusedInOneLineAndChangeNothing) {
    Quillow& q = driver.program();
    window->typed("99.5");
    const std::vector<Vec<double, 3>> before(q.surface.points.positions().begin(),
                                             q.surface.points.positions().end());
    for (const char* bad : {"0", "-5", "180.5", "1e9", "abc", "", "nan"}) {
        SCOPED_TRACE(bad);
        window->typed(bad);
        EXPECT_EQ(q.surface.points.divergence().degrees(), 99.5);
        EXPECT_EQ(window->angle(), 99.5);
        EXPECT_EQ(window->angleField->value(), 99.5);
        const std::vector<Vec<double, 3>> after(q.surface.points.positions().begin(),
                                                q.surface.points.positions().end());
        EXPECT_TRUE(after == before);
        const std::string message = window->messageBox->label() ? window->messageBox->label() : "";
        EXPECT_NE(message.find(std::string("«") + bad + "»"), std::string::npos) << message;
        EXPECT_NE(message.find("99.500°"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    // A good angle afterwards is taken, and the message goes.
    window->typed("180");
    EXPECT_EQ(q.surface.points.divergence().degrees(), 180.0);
    EXPECT_EQ(window->messageBox->label(), nullptr);
}

}  // namespace
