// The .quillow file without the program: every setting survives writing and
// reading, the text is stable, and each kind of bad file is refused with one
// line that names the file and the first problem.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "scene/SceneFile.h"
#include "tests/scene/UnusualScene.h"
#include "tests/support/TempFolder.h"
#include "writers/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

// The unusual scene sets every field away from its start-up value, so any setting that text drops
// or parse misreads makes the comparison fail.
TEST(SceneFile, EverySettingSurvivesTheText) {
    const Scene s = unusual();
    const auto back = SceneFile::parse(SceneFile::text(s), "a.quillow");
    ASSERT_TRUE(back.scene) << back.error;
    EXPECT_TRUE(*back.scene == s);
    // The default, and every colour the palette's dialog can send.
    EXPECT_TRUE(*SceneFile::parse(SceneFile::text(Scene{}), "d").scene == Scene{});
    // Each of the 256 levels k/255 is written as a short decimal and read back, and the scene must
    // still compare equal; with k = 128, the value 128/255 must survive the shortening.
    for (int k = 0; k < 256; ++k) {
        Scene c;
        c.background = {k / 255.0f, k / 255.0f, 0.7f};
        EXPECT_TRUE(*SceneFile::parse(SceneFile::text(c), "c").scene == c) << k;
    }
}

TEST(SceneFile, TextIsStableAndReadable) {
    // Writing the same scene twice gives the same bytes, so saving an unchanged scene leaves the
    // file unchanged.
    const std::string text = SceneFile::text(Scene{});
    EXPECT_EQ(text, SceneFile::text(Scene{}));
    // rfind with start 0 can only match at the front, so this checks that the text opens with the
    // format line and then the version line, at two-space indent.
    EXPECT_EQ(text.rfind("{\n  \"format\": \"quillow-scene\",\n  \"version\": \"1.2\",\n", 0), 0u)
        << text;
    // Keys in a fixed order, short decimals for the colours.
    const auto at = [&](const char* key) { return text.find(key); };
    // The sections appear in this order: pattern, drawing, colour_period, camera.
    EXPECT_LT(at("\"pattern\""), at("\"drawing\""));
    EXPECT_LT(at("\"drawing\""), at("\"colour_period\""));
    EXPECT_LT(at("\"colour_period\""), at("\"camera\""));
    // The default background is written as 0.5, 0.7 and 0.9, one number per line, one level deeper
    // than the section's own keys.
    EXPECT_NE(at("\"background\": [\n      0.5,\n      0.7,\n      0.9\n    ]"), std::string::npos)
        << text;
    // The default families are written as their steps 34, 55 and 89, not as the mask that holds
    // them.
    EXPECT_NE(at("\"line_families\": [\n      34,\n      55,\n      89\n    ]"), std::string::npos);
}

// The angle is kept to the last bit (the golden angle stays the golden
// angle), and the families are written as its own steps; a file from before
// the angle (1.0, 1.1) opens at the golden angle with its Fibonacci steps.
TEST(SceneFile, DivergenceAndItsStepsRoundTrip) {
    Scene s;
    s.divergence = DivergenceAngle::kLucasDegrees;
    s.lineSpiralMask = (1u << 1) | (1u << 7);
    s.polygonSpiralMask = 1u << 2;
    const std::string text = SceneFile::text(s);
    // The divergence is written with every digit needed to read back the same double.
    EXPECT_NE(text.find("\"divergence\": 99.50155281000757"), std::string::npos) << text;
    // Mask bits 1 and 7 come out as this angle's steps 3 and 47, and polygon bit 2 as step 4: each
    // bit indexes the angle's steps (1, 3, 4, 7, 11, 18, 29, 47, ...).
    EXPECT_NE(text.find("\"line_families\": [\n      3,\n      47\n    ]"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"polygon_family\": 4"), std::string::npos) << text;
    EXPECT_TRUE(*SceneFile::parse(text, "l").scene == s);
    EXPECT_EQ(SceneFile::parse(SceneFile::text(Scene{}), "g").scene->divergence,
              DivergenceAngle::kGoldenDegrees);
    // Versions 1.0 and 1.1 have no divergence key, so their families 3 and 89 map to bits 2 and 9,
    // their places among the steps 1, 2, 3, 5, 8, 13, 21, 34, 55, 89.
    for (const char* version : {"1.0", "1.1"}) {
        const auto old =
            SceneFile::parse(std::string(R"({"format": "quillow-scene", "version": ")") + version +
                                 R"(", "pattern": {"line_families": [3, 89]}})",
                             "o");
        ASSERT_TRUE(old.scene) << old.error;
        EXPECT_EQ(old.scene->divergence, DivergenceAngle::kGoldenDegrees);
        EXPECT_EQ(old.scene->lineSpiralMask, (1u << 2) | (1u << 9));
    }
}

TEST(SceneFile, MissingKeysKeepStartUpValuesAndUnknownKeysAreIgnored) {
    // Version 1.7 has a newer minor number and is still read; the unknown top-level key and the
    // unknown sparkle key inside pattern are skipped, and every key that is not given keeps its
    // Scene{} value.
    const auto r = SceneFile::parse(
        R"({"format": "quillow-scene", "version": "1.7", "from_the_future": [1, {"x": 2}],
            "pattern": {"points": 600, "sparkle": true}, "drawing": {"lines": {"width": 4}}})",
        "f.quillow");
    ASSERT_TRUE(r.scene) << r.error;
    Scene expected;
    expected.pointCount = 600;
    expected.lineWidth = 4;
    EXPECT_TRUE(*r.scene == expected);
}

TEST(SceneFile, BadFilesAreRefusedWithTheirFirstProblem) {
    const std::string head = R"({"format": "quillow-scene", "version": "1.0", )";
    // Each case pairs a file's bytes with its one expected message. Syntax positions count from 1:
    // the 27-byte text ending in a comma is reported at byte 27, and the stray x is at byte 28.
    // Binary with a NUL is refused before the nesting check, unlike the plain 40 brackets at the
    // end.
    const struct {
        std::string bytes, message;
    } cases[] = {
        {"", "s.quillow: empty"},
        {" \n\t\r\n", "s.quillow: empty"},
        // Cut off: the position told is the file's last byte, not one past it.
        {"{\"format\": \"quillow-scene\",", "s.quillow: not a JSON file (syntax error at byte 27)"},
        {SceneFile::text(Scene{}).substr(0, 700),
         "s.quillow: not a JSON file (syntax error at byte 700)"},
        {"{\"format\": \"quillow-scene\" x}",
         "s.quillow: not a JSON file (syntax error at byte 28)"},
        // A picture's bytes hold brackets too: binary, not deep nesting.
        {"\x89PNG\r\n\x1a\n" + std::string(40, '[') + '\0', "s.quillow: not a JSON file"},
        {"{\"format\": \"quillow-scene\"\x01}", "s.quillow: not a JSON file"},
        {"[1, 2]", "s.quillow: not a Quillow scene (not a JSON object)"},
        {"{}", "s.quillow: not a Quillow scene (it has no \"format\")"},
        {R"({"format": "svg", "version": "1.0"})",
         "s.quillow: not a Quillow scene (its format is \"svg\", not \"quillow-scene\")"},
        {R"({"format": "quillow-scene"})", "s.quillow: it has no \"version\""},
        {R"({"format": "quillow-scene", "version": 1})",
         "s.quillow: \"version\" must be \"MAJOR.MINOR\", not 1"},
        {R"({"format": "quillow-scene", "version": "2.0"})",
         "s.quillow: made by a newer Quillow (scene version 2.0; this program reads version 1.x)"},
        {R"({"format": "quillow-scene", "version": "0.9"})",
         "s.quillow: scene version 0.9 does not exist"},
        {head + R"("pattern": {"points": "many"}})",
         "s.quillow: pattern.points must be a whole number, not \"many\""},
        {head + R"("pattern": {"points": 4181.5}})",
         "s.quillow: pattern.points must be a whole number, not 4181.5"},
        {head + R"("pattern": {"points": 49}})",
         "s.quillow: pattern.points is 49, outside 50 to 99999"},
        {head + R"("pattern": {"points": 99999999999999999999}})",
         "s.quillow: pattern.points is 1e+20, outside 50 to 99999"},
        {head + R"("pattern": {"points": 1e30}})",
         "s.quillow: pattern.points is 1e+30, outside 50 to 99999"},
        {head + R"("pattern": {"points": -4e3}})",
         "s.quillow: pattern.points is -4000, outside 50 to 99999"},
        {head + R"("drawing": {"points": {"size": 18446744073709551615}}})",
         "s.quillow: drawing.points.size is 18446744073709551615, outside 1 to 1024"},
        {head + R"("pattern": {"points": 5e-1}})",
         "s.quillow: pattern.points must be a whole number, not 0.5"},
        {head + R"("pattern": {"mapping": "torus"}})",
         "s.quillow: pattern.mapping must be \"plane\" or \"sphere\", not \"torus\""},
        {head + R"("pattern": {"line_families": [34, 4]}})",
         "s.quillow: pattern.line_families must hold spiral steps 1, 2, 3, 5, ... 1597, not 4"},
        {head + R"("pattern": {"polygon_family": 2584}})",
         "s.quillow: pattern.polygon_family must hold spiral steps 1, 2, 3, 5, ... 1597, not 2584"},
        {head + R"("pattern": {"divergence": 0}})",
         "s.quillow: pattern.divergence must be an angle above 0 and up to 180 degrees, not 0"},
        {head + R"("pattern": {"divergence": -137.5}})",
         "s.quillow: pattern.divergence must be an angle above 0 and up to 180 degrees, not "
         "-137.5"},
        {head + R"("pattern": {"divergence": 180.5}})",
         "s.quillow: pattern.divergence must be an angle above 0 and up to 180 degrees, not "
         "180.5"},
        {head + R"("pattern": {"divergence": "golden"}})",
         "s.quillow: pattern.divergence must be an angle above 0 and up to 180 degrees, not "
         "\"golden\""},
        // The families are the angle's own steps: 2 is no Lucas step, 4 is.
        {head + R"("pattern": {"divergence": 99.5, "line_families": [4, 2]}})",
         "s.quillow: pattern.line_families must hold this angle's spiral steps, 1, 3, ... 4197, "
         "not 2"},
        {head + R"("pattern": {"growth_speed": 1.5}})",
         "s.quillow: pattern.growth_speed is 1.5, outside 0 to 1"},
        {head + R"("pattern": []})", "s.quillow: pattern must be an object, not []"},
        {head + R"("drawing": {"points": {"colour_mode": "marker"}}})",
         "s.quillow: drawing.points.colour_mode must be \"fixed\" or \"flow\", not \"marker\""},
        {head + R"("drawing": {"background": [1, 0, 2]}})",
         "s.quillow: drawing.background is 2, outside 0 to 1"},
        {head + R"("drawing": {"background": "#ffffff"}})",
         "s.quillow: drawing.background must be [red, green, blue], each 0 to 1, not \"#ffffff\""},
        {head + R"("drawing": {"background": [1, 0]}})",
         "s.quillow: drawing.background must be [red, green, blue], each 0 to 1, not [1,0]"},
        {head + R"("drawing": {"points": {"colour": [1, 0, 0, 1]}}})",
         "s.quillow: drawing.points.colour must be [red, green, blue], each 0 to 1, not "
         "[1,0,0,1]"},
        {head + R"("drawing": {"lighting": 1}})",
         "s.quillow: drawing.lighting must be true or false, not 1"},
        {head + R"("drawing": {"lines": {"width": 0}}})",
         "s.quillow: drawing.lines.width is 0, outside 1 to 1024"},
        {head + R"("colour_period": {"increment": -2}})",
         "s.quillow: colour_period.increment is -2, outside -1 to 1"},
        {head + R"("colour_period": {"current": 2e9}})",
         "s.quillow: colour_period.current is 2e+09, outside -1e+09 to 1e+09"},
        {head + R"("pattern": {"points": 300, "growth": {"live_points": 301}}})",
         "s.quillow: pattern.growth.live_points is 301, outside 0 to 300"},
        {head + R"("pattern": {"growth": {"newest_number": 2147483648}}})",
         "s.quillow: pattern.growth.newest_number is 2147483648, outside -2147483648 to "
         "2147483647"},
        {head + R"("pattern": {"growth": {"newest_age": 0.5}}})",
         "s.quillow: pattern.growth.newest_age is 0.5, outside -1 to 0"},
        {head + R"("pattern": {"growth": 12}})",
         "s.quillow: pattern.growth must be an object, not 12"},
        {head + R"("camera": {"eye": [0, 0, 1e400]}})",
         "s.quillow: a number in it is too large to read"},
        {head + R"("camera": {"eye": [0, 0, 1e7]}})",
         "s.quillow: camera.eye is 1e+07, outside -1e+06 to 1e+06"},
        {head + R"("camera": {"eye": [0, 0, 0]}})",
         "s.quillow: camera.eye must stand apart from camera.centre"},
        {std::string(40, '[') + std::string(40, ']'),
         "s.quillow: not a Quillow scene (nested too deeply)"},
    };
    // Every bad file must give no scene, exactly the expected message, and a message without a
    // newline, so it stays one line.
    for (const auto& c : cases) {
        const auto r = SceneFile::parse(c.bytes, "s.quillow");
        EXPECT_FALSE(r.scene) << c.bytes;
        EXPECT_EQ(r.error, c.message) << c.bytes;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// A whole number may be written with an exponent or a zero fraction.
TEST(SceneFile, WholeNumbersMayBeWrittenAsDecimals) {
    // 5e2 reads as the whole number 500 and 3.0 as 3, while 4181.5 and 5e-1 above are refused.
    const auto r = SceneFile::parse(R"({"format": "quillow-scene", "version": "1.1",
        "pattern": {"points": 5e2}, "drawing": {"lines": {"width": 3.0}}})",
                                    "w.quillow");
    ASSERT_TRUE(r.scene) << r.error;
    EXPECT_EQ(r.scene->pointCount, 500);
    EXPECT_EQ(r.scene->lineWidth, 3);
}

// Bytes of a real scene with random damage: always a scene or one line.
TEST(SceneFile, DamagedBytesNeverCrash) {
    const std::string good = SceneFile::text(unusual());
    // The fixed seed produces the same 3000 damaged files on every run, so a failure can be
    // repeated.
    std::mt19937 random(17);
    for (int i = 0; i < 3000; ++i) {
        std::string bytes = good;
        // One to four edits per file: overwrite a byte with a random value, erase 1 to 8 bytes, or
        // insert one of the eleven JSON punctuation characters.
        const int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 3) {
                case 0:
                    bytes[at] = static_cast<char>(random());
                    break;
                case 1:
                    bytes.erase(at, 1 + random() % 8);
                    break;
                default:
                    bytes.insert(bytes.begin() + std::ptrdiff_t(at), "[]{}\",:0-e."[random() % 11]);
            }
            // An erase can empty the string, and a single byte keeps bytes.size() above zero for
            // the next modulo.
            if (bytes.empty()) bytes.push_back('x');
        }
        const auto r = SceneFile::parse(bytes, "d");
        // Exactly one must hold: a scene with an empty error, or an error with no scene.
        EXPECT_NE(r.scene.has_value(), !r.error.empty());
    }
}

// Each test gets its own temporary folder; temp is declared before dir, so it already exists when
// dir binds to its path.
class SceneFiles : public ::testing::Test {
  protected:
    const TempFolder temp{"quillow-scene"};
    const fs::path& dir = temp.path();
};

TEST_F(SceneFiles, WrittenFileReadsBack) {
    const std::string path = (dir / "s.quillow").string();
    SceneFile::write(path, unusual());
    const auto r = SceneFile::read(path);
    ASSERT_TRUE(r.scene) << r.error;
    EXPECT_TRUE(*r.scene == unusual());
    // Only the scene file remains in the folder, so the write leaves no second file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SceneFiles, UnreadableAndUnwritableFilesAreTold) {
    const std::string missing = (dir / "missing.quillow").string();
    // The error gives the path and the system's text for the failed open.
    EXPECT_EQ(SceneFile::read(missing).error,
              missing + ": cannot read it (No such file or directory)");

    // A failed write leaves the old file as it was.
    const std::string path = (dir / "kept.quillow").string();
    SceneFile::write(path, Scene{});
    // Root ignores folder permissions, so the read-only step runs only for other users.
    if (geteuid() != 0) {
        // With no write permission on the folder, no new file can be made there, so the write
        // throws, and the old file must then read back as Scene{}.
        chmod(dir.c_str(), 0500);
        EXPECT_THROW(SceneFile::write(path, unusual()), AtomicFile::Error);
        // Write permission is given back before the old file is read.
        chmod(dir.c_str(), 0700);
        EXPECT_TRUE(*SceneFile::read(path).scene == Scene{});
    }
    // A path whose parent folder does not exist throws as well.
    EXPECT_THROW(SceneFile::write((dir / "no" / "such.quillow").string(), Scene{}),
                 AtomicFile::Error);
}

// Anything but a regular file is refused at once, without waiting on it: a
// FIFO with no writer (opening it would wait for one), a device that never
// ends, a socket, a folder.
TEST_F(SceneFiles, OnlyRegularFilesAreRead) {
    const std::string fifo = (dir / "fifo.quillow").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = (dir / "socket.quillow").string();
    // Binding a Unix socket to a path creates a socket file there for read to meet.
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array, and the path must leave room for its terminating zero, which
    // address{} already holds.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const struct {
        std::string path, problem;
    } cases[] = {
        {fifo, "it is a named pipe (FIFO), not a file"},
        {socketPath, "it is a socket, not a file"},
        {"/dev/zero", "it is a device, not a file"},
        {dir.string(), "it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        // Each read is timed: a FIFO with no writer and /dev/zero could block or never end, so
        // finishing in under a second shows the read refuses them without waiting.
        const auto start = std::chrono::steady_clock::now();
        const auto r = SceneFile::read(c.path);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
        EXPECT_FALSE(r.scene);
        EXPECT_EQ(r.error, c.path + ": " + c.problem);
    }
    // The socket stays open through the cases, so its bound path exists for read to meet; it is
    // closed only afterwards.
    close(listening);
}

}  // namespace
