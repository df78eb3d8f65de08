// quillow-export --scene: a scene's settings give the same picture as the
// same settings given as options; any option given overrides the scene;
// a bad scene file is told in one line naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scene/SceneFile.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder; run() starts the tool through the shell with standard
// error captured in that folder, so its messages can be compared whole.
class ExportScene : public ::testing::Test {
  protected:
    // temp must be declared before dir: members are initialized in declaration order, and dir is a
    // reference to the path temp owns.
    const TempFolder temp{"quillow-export-scene"};
    const fs::path& dir = temp.path();

    std::string file(const std::string& name) const { return (dir / name).string(); }

    // Reads the whole file as bytes, so PNG pictures compare exactly.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Status and standard error of the tool with these (shell) arguments.
    std::pair<int, std::string> run(const std::string& args) const {
        // Each run overwrites stderr.txt. The arguments are pasted into the command unquoted, so
        // callers quote paths themselves, and a tool ended by a signal gives status -1.
        const std::string err = file("stderr.txt");
        const int raw = std::system(
            ("'" + std::string(QUILLOW_EXPORT) + "' " + args + " 2>'" + err + "'").c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(err)};
    }
};

// Two pictures per scene: one from the saved file, one from the same settings spelled as options;
// the PNG bytes must be equal.
TEST_F(ExportScene, SceneGivesThePictureOfTheSameOptionsAndOptionsOverrideIt) {
    Scene s;
    s.pointCount = 1597;
    s.sphere = false;
    s.density = Scene::Density::Natural;
    s.adaptive = false;
    s.lineSpiralMask = (1u << 6) | (1u << 8);  // 21, 55
    s.polygonSpiralMask = 1u << 7;             // 34
    s.growthSpeed = 0.3;
    s.pointStyle.colour = {0.0f, 1.0f, 0.0f};
    s.lineStyle.mode = Scene::ColourMode::Marker;
    s.polygonStyle = {true, Scene::ColourMode::Fixed, {1.0f, 1.0f, 0.0f}, 0.0};
    s.pointSize = 5;
    s.lineWidth = 2;
    s.flatLines = true;
    s.lighting = false;
    s.background = {0.2f, 0.0f, 0.4f};
    s.period = 0.7;
    SceneFile::write(file("s.quillow"), s);

    const std::string same =
        "--points 1597 --density natural --spirals fixed --line-families 21,55 "
        "--polygon-family 34 --speed 0.3 --point-colour '#00ff00' --line-colour marker "
        "--polygon-colour '#ffff00' --point-size 5 --line-width 2 --flat-lines --no-lighting "
        "--background '#330066' --period 0.7 --frames 120 --size 400x300";
    // The background is not a multiple of 1/255 in the scene: 0.2 and 0.4 are
    // 51/255 and 102/255 exactly.
    ASSERT_EQ(run("--scene '" + file("s.quillow") + "' --frames 120 --size 400x300 -o '" +
                  file("scene.png") + "'")
                  .first,
              0);
    // same leaves out the shape, since the second pair of runs asks for --sphere; here --plane
    // matches the scene's sphere = false.
    ASSERT_EQ(run(same + " --plane -o '" + file("options.png") + "'").first, 0);
    EXPECT_EQ(slurp(file("scene.png")), slurp(file("options.png")));

    // Options given win over the scene, flags included.
    ASSERT_EQ(run("--scene '" + file("s.quillow") +
                  "' --frames 120 --size 400x300 --sphere --points 610 --polygon-colour flow "
                  "-o '" +
                  file("scene2.png") + "'")
                  .first,
              0);
    // Both runs carry the same overrides, so matching pictures show the options replaced the
    // scene's values, and the difference from scene.png shows they changed something.
    ASSERT_EQ(
        run(same + " --sphere --points 610 --polygon-colour flow -o '" + file("options2.png") + "'")
            .first,
        0);
    EXPECT_EQ(slurp(file("scene2.png")), slurp(file("options2.png")));
    EXPECT_NE(slurp(file("scene2.png")), slurp(file("scene.png")));
}

// Saved with the growth stopped: the whole ring is drawn and tabled all the
// same (on the disc seen from 5 units every point is in the picture).
TEST_F(ExportScene, FrozenSceneIsStillGrownFull) {
    Scene s;
    s.growthSpeed = 0.0;
    s.pointCount = 300;
    s.sphere = false;
    SceneFile::write(file("frozen.quillow"), s);
    // --families writes the table beside the SVG; the CSV's first line must report all 300 points
    // live even though the scene's speed is zero.
    const auto r = run("--scene '" + file("frozen.quillow") + "' --families '" + file("f.csv") +
                       "' -o '" + file("f.svg") + "' --distance 5");
    ASSERT_EQ(r.first, 0) << r.second;
    EXPECT_EQ(slurp(file("f.csv")).rfind("# quillow-export: plane, 300 points (300 live),", 0), 0u)
        << slurp(file("f.csv"));
    const std::string svg = slurp(file("f.svg"));
    std::size_t circles = 0;
    // Each search restarts one past the previous match, so every <circle element is counted once.
    for (std::size_t at = svg.find("<circle"); at != std::string::npos;
         at = svg.find("<circle", at + 1))
        ++circles;
    EXPECT_EQ(circles, 300u);
}

TEST_F(ExportScene, BadSceneIsToldInOneLine) {
    // A scene whose version is newer than this program reads.
    std::ofstream(file("bad.quillow")) << R"({"format": "quillow-scene", "version": "9.0"})";
    const struct {
        std::string args, error;
    } cases[] = {
        {"--scene '" + file("bad.quillow") + "' -o x.png",
         "quillow-export: --scene: " + file("bad.quillow") +
             ": made by a newer Quillow (scene version 9.0; this program reads version 1.x)"},
        {"--scene '" + file("none.quillow") + "' -o x.png",
         "quillow-export: --scene: " + file("none.quillow") +
             ": cannot read it (No such file or directory)"},
        {"--scene '' -o x.png", "quillow-export: --scene: the file name is empty"},
        {"--scene - -o x.png",
         "quillow-export: --scene: '-': scenes are read from files, not from standard input; "
         "./- names a file called - (see --help)"},
    };
    for (const auto& c : cases) {
        const auto [status, err] = run(c.args);
        // Status 2 marks refused input; the message must start the text and be its only line.
        EXPECT_EQ(status, 2) << c.args;
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // -o x.png is relative to the test process's working directory, not the fixture folder, so
    // that is where a stray picture would appear.
    EXPECT_FALSE(fs::exists("x.png"));
}

}  // namespace
