// The README's quillow-export examples, run as written (in a fresh folder,
// with the tool's own path), give the pictures and tables the README says
// they give. The commands are read from the README itself, so an example
// changed there is the example tested here; one without a row below fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "scene/SceneFile.h"
#include "tests/export/ExportTool.h"
#include "tests/support/PngImage.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "build/export/quillow-export";

// The README's lines, and its quillow-export commands: every line of a code
// block that starts with the program, joined with its continuation lines,
// without its comment.
std::vector<std::string> readmeLines() {
    std::ifstream in(QUILLOW_README);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> readmeCommands(const std::vector<std::string>& lines) {
    std::vector<std::string> commands;
    bool inBlock = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("```", 0) == 0) inBlock = !inBlock;
        if (!inBlock || lines[i].rfind(kProgram, 0) != 0) continue;
        std::string command = lines[i];
        while (!command.empty() && command.back() == '\\' && i + 1 < lines.size())
            command = command.substr(0, command.size() - 1) + lines[++i];
        command = std::regex_replace(command, std::regex("\\s+#\\s.*$"), "");
        commands.push_back(command.substr(std::string(kProgram).size()));
    }
    return commands;
}

// The lines of the README's excerpt of the tables (the code block after the
// paragraph that introduces them), "..." left out.
std::vector<std::string> readmeTableExcerpt(const std::vector<std::string>& lines) {
    std::vector<std::string> excerpt;
    auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("The tables for the full 4181-point disc") != std::string::npos;
    });
    at = std::find_if(at, lines.end(), [](const std::string& l) { return l.rfind("```", 0) == 0; });
    for (++at; at < lines.end() && at->rfind("```", 0) != 0; ++at)
        if (*at != "...") excerpt.push_back(*at);
    return excerpt;
}

// Where a picture is not its background (its top left pixel): the bounding
// box, how much of it is covered, and each row's covered span.
struct Coverage {
    int width = 0, height = 0;
    int left = 0, right = -1, top = 0, bottom = -1;
    long covered = 0;
    std::vector<std::pair<int, int>> rows;  // first and last covered x; (w, -1): none

    double centreX() const { return (left + right + 1) / 2.0; }
    double centreY() const { return (top + bottom + 1) / 2.0; }
    int boxWidth() const { return right - left + 1; }
    int boxHeight() const { return bottom - top + 1; }
    double filled() const { return double(covered) / (double(boxWidth()) * boxHeight()); }
};

Coverage coverage(const PngImage& png) {
    Coverage c{png.width, png.height, png.width, -1, png.height, -1, 0, {}};
    c.rows.assign(std::size_t(png.height), {png.width, -1});
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            const std::uint8_t* p = &png.rgb[(std::size_t(y) * png.width + x) * 3];
            if (std::equal(p, p + 3, png.rgb.data())) continue;
            ++c.covered;
            c.rows[y] = {std::min(c.rows[y].first, x), std::max(c.rows[y].second, x)};
            c.left = std::min(c.left, x);
            c.right = std::max(c.right, x);
            c.top = std::min(c.top, y);
            c.bottom = std::max(c.bottom, y);
        }
    return c;
}

// A round pattern seen face-on, in the middle of the picture, as wide as
// `share` of it (it may overflow the top and bottom): each row covers the
// chord of that circle, to a point's width.
void expectCentredDisc(const Coverage& c, double share) {
    EXPECT_NEAR(c.centreX(), c.width / 2.0, 3.0);
    EXPECT_NEAR(c.centreY(), c.height / 2.0, 3.0);
    EXPECT_NEAR(double(c.boxWidth()) / c.width, share, 0.03);
    const double r = c.boxWidth() / 2.0;
    for (const int y : {0, c.height / 8, c.height / 4, c.height / 2, c.height * 7 / 8}) {
        const double dy = y + 0.5 - c.centreY();
        const double chord = dy * dy < r * r ? 2.0 * std::sqrt(r * r - dy * dy) : 0.0;
        const auto [first, last] = c.rows[std::size_t(y)];
        EXPECT_NEAR(last >= first ? last - first + 1 : 0, chord, 0.02 * c.width) << "row " << y;
    }
}

struct Svg {
    int width = 0, height = 0;
    int circles = 0, polylines = 0, polygons = 0;
    double farthest = 0.0;  // of a circle's centre from the picture's centre, pixels
};

Svg readSvg(const fs::path& path) {
    Svg svg;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("<svg ", 0) == 0) {
            const std::size_t w = line.find(" width=\"");
            const std::size_t h = line.find(" height=\"");
            if (w != std::string::npos) svg.width = std::atoi(line.c_str() + w + 8);
            if (h != std::string::npos) svg.height = std::atoi(line.c_str() + h + 9);
        }
        double x = 0.0, y = 0.0;
        if (std::sscanf(line.c_str(), "<circle cx=\"%lf\" cy=\"%lf\"", &x, &y) == 2) {
            ++svg.circles;
            svg.farthest =
                std::max(svg.farthest, std::hypot(x - svg.width / 2.0, y - svg.height / 2.0));
        }
        svg.polylines += line.rfind("<polyline ", 0) == 0;
        svg.polygons += line.rfind("<polygon ", 0) == 0;
    }
    return svg;
}

class ReadmeExamples : public ExportTool {};

TEST_F(ReadmeExamples, GiveThePicturesTheyDescribe) {
    const std::vector<std::string> lines = readmeLines();
    const std::vector<std::string> commands = readmeCommands(lines);
    ASSERT_GE(commands.size(), 9u) << "the README's examples were not found";

    // "set it up, then Ctrl+S: sunflower.quillow": a sunflower head (a disc)
    // saved as the viewer saves it, its ring full.
    Scene sunflower;
    sunflower.sphere = false;
    sunflower.growth = GrowthState{4181, 8000, -0.5};
    SceneFile::write(file("sunflower.quillow").string(), sunflower);
    SceneFile::write(file("mine.quillow").string(), Scene{});
    fs::create_directories(file("docs"));
    const fs::path shownDocs = fs::path(QUILLOW_README).parent_path() / "docs";
    // A file's first bytes: what kind of file the example wrote.
    const auto head = [&](const std::string& name, std::size_t n) {
        std::ifstream in(file(name), std::ios::binary);
        std::string bytes(n, '\0');
        in.read(bytes.data(), std::streamsize(n));
        bytes.resize(std::size_t(in.gcount()));
        return bytes;
    };
    const auto whole = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The long videos are made small and short (an option given again takes
    // its last value): what is checked is that the example as written is
    // taken and writes the format its name asks for; the frames themselves
    // are the video tests' work.
    const std::map<std::string, std::string> shorter = {
        {"growth.mp4", " --size 64x36 --duration 0.2"},
        {"turn.webm", " --size 64x36 --duration 0.2"},
        {"mine.apng", " --size 64x36 --frames 3"},
        {"sweep.gif", " --size 64x64"},
    };

    // Each example's row: a word of its command, and what its output shows.
    // The pictures of the scene are compared with "as the viewer shows it".
    Coverage viewer;
    const std::vector<std::pair<std::string, std::function<void(const Result&)>>> rows = {
        {"sunflower.png",
         [&](const Result&) {
             viewer = coverage(PngImage::read(file("sunflower.png")));
             EXPECT_EQ(viewer.width, 1128);
             EXPECT_EQ(viewer.height, 666);
             // The unit disc three units away, as wide as the viewer's
             // start-up view shows it.
             expectCentredDisc(viewer, 0.61);
             EXPECT_GT(viewer.filled(), 0.7);
         }},
        {"large.png",
         [&](const Result&) {
             const Coverage large = coverage(PngImage::read(file("large.png")));
             EXPECT_EQ(large.width, 4096);
             EXPECT_EQ(large.height, 2420);
             // The same picture, larger: the disc takes the same share of it.
             expectCentredDisc(large, double(viewer.boxWidth()) / viewer.width);
             EXPECT_NEAR(large.filled(), viewer.filled(), 0.02);
         }},
        {"huge.svg",
         [&](const Result&) {
             const Svg huge = readSvg(file("huge.svg"));
             EXPECT_EQ(huge.width, 8000);
             EXPECT_EQ(huge.height, 8000);
             EXPECT_EQ(huge.circles, 99999);  // every point, not the scene's 4181
             // The whole disc, as large on its canvas as the scene's own.
             ASSERT_EQ(run("--scene sunflower.quillow --size 8000x8000 -o scene.svg").status, 0);
             EXPECT_NEAR(huge.farthest, readSvg(file("scene.svg")).farthest, 0.01 * huge.width);
         }},
        {"sphere.png",
         [&](const Result&) {
             const Coverage sphere = coverage(PngImage::read(file("sphere.png")));
             EXPECT_EQ(sphere.width, 1128);
             EXPECT_EQ(sphere.height, 666);
             // The unit ball's outline, filled.
             expectCentredDisc(sphere, 0.656);
             EXPECT_GT(sphere.filled(), 0.8);
         }},
        {"docs/export-plane.png",
         [&](const Result&) {
             const PngImage made = PngImage::read(file("docs/export-plane.png"));
             const Coverage plane = coverage(made);
             EXPECT_EQ(plane.width, 900);
             EXPECT_EQ(plane.height, 560);
             // Seen from 60 degrees below its axis, the disc is wider than tall.
             EXPECT_LT(plane.boxHeight(), plane.boxWidth() * 0.95);
             // And it is the picture the README shows.
             const PngImage shown = PngImage::read(fs::path(QUILLOW_README).parent_path() / "docs" /
                                                   "export-plane.png");
             ASSERT_EQ(shown.rgb.size(), made.rgb.size());
             EXPECT_EQ(differingPixels(shown.rgb, made.rgb), 0);
         }},
        {"growing.svg",
         [&](const Result&) {
             // 300 frames from an empty ring: growing, not full.
             const Svg growing = readSvg(file("growing.svg"));
             EXPECT_GT(growing.circles, 1000);
             EXPECT_LT(growing.circles, 4181);
             EXPECT_GT(growing.polylines, 0);
             EXPECT_GT(growing.polygons, 0);
         }},
        {"--plane --families",
         [&](const Result& r) {
             // The README's excerpt of the tables, line for line.
             const std::vector<std::string> excerpt = readmeTableExcerpt(lines);
             EXPECT_GT(excerpt.size(), 10u);
             for (const std::string& line : excerpt)
                 EXPECT_NE(r.out.find("\n" + line + "\n"), std::string::npos) << line;
         }},
        {"zones.json",
         [&](const Result&) {
             std::ifstream in(file("zones.json"));
             const nlohmann::json zones = nlohmann::json::parse(in, nullptr, false);
             ASSERT_FALSE(zones.is_discarded());
             EXPECT_EQ(zones["pattern"]["surface"], "sphere");
             EXPECT_EQ(zones["pattern"]["live"], 4181);
             EXPECT_GT(zones["spiral_families"].size(), 3u);
         }},
        {"--divergence lucas --families",
         [&](const Result& r) {
             // The Lucas angle's sequence, and its contact pairs.
             EXPECT_NE(r.out.find("# divergence 99.50155281 degrees [0; 3, 1, 1, 1,"),
                       std::string::npos)
                 << r.out;
             EXPECT_NE(r.out.find("steps 1, 3, 4, 7, 11, 18, 29, 47, 76,"), std::string::npos)
                 << r.out;
             EXPECT_NE(r.out.find("\n29,47,"), std::string::npos);
             EXPECT_NE(r.out.find("\n47,76,"), std::string::npos);
         }},
        {"docs/lucas-plane.png",
         [&](const Result&) {
             const PngImage made = PngImage::read(file("docs/lucas-plane.png"));
             const PngImage shown = PngImage::read(shownDocs / "lucas-plane.png");
             ASSERT_EQ(shown.rgb.size(), made.rgb.size());
             EXPECT_EQ(differingPixels(shown.rgb, made.rgb), 0);
         }},
        {"docs/lucas-chart.svg",
         [&](const Result&) {
             EXPECT_EQ(whole(file("docs/lucas-chart.svg")), whole(shownDocs / "lucas-chart.svg"));
         }},
        {"docs/lucas-chart.png",
         [&](const Result&) {
             // The text is set by the system's font through FreeType, whose
             // versions may place a glyph's edge a shade apart: the chart's
             // lines and text are the same within a few pixels of 504000.
             const PngImage made = PngImage::read(file("docs/lucas-chart.png"));
             const PngImage shown = PngImage::read(shownDocs / "lucas-chart.png");
             ASSERT_EQ(made.width, 900);
             ASSERT_EQ(made.height, 560);
             ASSERT_EQ(shown.rgb.size(), made.rgb.size());
             EXPECT_LT(differingPixels(shown.rgb, made.rgb), 2000);
         }},
        {"sweep.gif", [&](const Result&) { EXPECT_EQ(head("sweep.gif", 6), "GIF89a"); }},
        {"growth.mp4", [&](const Result&) { EXPECT_EQ(head("growth.mp4", 8).substr(4), "ftyp"); }},
        {"turn.webm",
         [&](const Result&) { EXPECT_EQ(head("turn.webm", 4), std::string("\x1a\x45\xdf\xa3")); }},
        {"mine.apng",
         [&](const Result&) {
             EXPECT_EQ(head("mine.apng", 8), std::string("\x89PNG\r\n\x1a\n"));
             EXPECT_NE(head("mine.apng", 200).find("acTL"), std::string::npos);
         }},
        {"docs/export-growth.gif",
         [&](const Result&) {
             // The README's own animation, made again as written.
             EXPECT_EQ(head("docs/export-growth.gif", 6), "GIF89a");
             EXPECT_EQ(whole(file("docs/export-growth.gif")),
                       whole(shownDocs / "export-growth.gif"));
         }},
        {"--help",
         [&](const Result& r) {
             for (const char* option :
                  {"--scene", "--points", "--plane", "--sphere", "--size", "--samples", "--orbit",
                   "--distance", "--frames", "--speed", "--families", "--line-colour"})
                 EXPECT_NE(r.out.find(option), std::string::npos) << option;
             EXPECT_NE(r.out.find("anew"), std::string::npos);
         }},
    };

    std::map<std::string, int> ran;
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
            return command.find(r.first) != std::string::npos;
        });
        if (row == rows.end()) {
            ADD_FAILURE() << "a README example without a row here";
            continue;
        }
        const auto small = shorter.find(row->first);
        const Result result = run(command + (small == shorter.end() ? "" : small->second));
        ASSERT_EQ(result.status, 0) << result.err;
        row->second(result);
        ++ran[row->first];
    }
    for (const auto& row : rows) EXPECT_EQ(ran[row.first], 1) << row.first;
}

}  // namespace
