// quillow-export's videos, read back with FFmpeg's own decoders: frame i is
// the picture `--frames i` draws (pixel for pixel where the format is
// lossless, nearest its own picture where it is not), with the asked
// count, rate, size, orbit and loops; bad input is refused in one line and
// leaves no file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "export/ExportOptions.h"
#include "export/Progress.h"
#include "scene/SceneFile.h"
#include "tests/export/ExportTool.h"
#include "tests/support/DecodedVideo.h"
#include "tests/support/PngImage.h"

namespace fs = std::filesystem;

namespace {

std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) << 24 | std::uint32_t(std::uint8_t(s[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 8 | std::uint32_t(std::uint8_t(s[at + 3]));
}

// An APNG's own record of itself: its acTL chunk and each fcTL's delay.
struct ApngChunks {
    std::uint32_t frames = 0, plays = 0;
    std::vector<double> delays;  // seconds

    static ApngChunks read(const std::string& png) {
        ApngChunks c;
        for (std::size_t at = 8; at + 12 <= png.size();) {
            const std::uint32_t length = bigEndian(png, at);
            const std::string type = png.substr(at + 4, 4);
            const std::size_t data = at + 8;
            if (type == "acTL") {
                c.frames = bigEndian(png, data);
                c.plays = bigEndian(png, data + 4);
            } else if (type == "fcTL") {
                const int num = std::uint8_t(png[data + 20]) << 8 | std::uint8_t(png[data + 21]);
                const int den = std::uint8_t(png[data + 22]) << 8 | std::uint8_t(png[data + 23]);
                c.delays.push_back(double(num) / (den ? den : 100));
            }
            at = data + length + 4;
        }
        return c;
    }
};

// A GIF's blocks: its global palette, every image's local one, each frame's
// delay and the NETSCAPE loop count.
struct GifBlocks {
    std::string globalPalette;
    std::vector<std::string> localPalettes;
    int images = 0;
    std::vector<int> delays;  // centiseconds
    int loops = -1;           // NETSCAPE2.0's count; -1: no such block

    static GifBlocks read(const std::string& g) {
        GifBlocks b;
        if (g.size() < 13) return b;
        const auto u8 = [&](std::size_t at) { return int(std::uint8_t(g[at])); };
        const auto skipSubBlocks = [&](std::size_t at) {
            while (at < g.size() && u8(at) != 0) at += std::size_t(u8(at)) + 1;
            return at + 1;
        };
        std::size_t at = 13;
        if (u8(10) & 0x80) {
            b.globalPalette = g.substr(at, 3u << ((u8(10) & 7) + 1));
            at += b.globalPalette.size();
        }
        while (at < g.size()) {
            const int kind = u8(at);
            if (kind == 0x3b) break;  // trailer
            if (kind == 0x21) {
                const int label = u8(at + 1);
                if (label == 0xf9) b.delays.push_back(u8(at + 4) | u8(at + 5) << 8);
                if (label == 0xff && g.compare(at + 3, 11, "NETSCAPE2.0") == 0)
                    b.loops = u8(at + 16) | u8(at + 17) << 8;
                at = skipSubBlocks(at + 2);
            } else if (kind == 0x2c) {
                ++b.images;
                const int flags = u8(at + 9);
                at += 10;
                if (flags & 0x80) {
                    b.localPalettes.push_back(g.substr(at, 3u << ((flags & 7) + 1)));
                    at += b.localPalettes.back().size();
                }
                at = skipSubBlocks(at + 1);  // after the LZW code size
            } else {
                break;
            }
        }
        return b;
    }
};

class VideoExport : public ExportTool {
  protected:
    // The picture `--frames i` draws with these options.
    std::vector<std::uint8_t> picture(const std::string& options, int i) {
        const std::string name = "frame" + std::to_string(i) + ".png";
        const Result r = run(options + " --frames " + std::to_string(i) + " -o " + name);
        EXPECT_EQ(r.status, 0) << r.err;
        const PngImage png = PngImage::read(file(name));
        fs::remove(file(name));
        return png.rgb;
    }

    DecodedVideo decoded(const std::string& name) {
        const DecodedVideo v = DecodedVideo::read(file(name));
        EXPECT_EQ(v.error, "") << name;
        return v;
    }
};

constexpr const char* kSmall = "--size 160x120 --points 600";

TEST_F(VideoExport, ApngFramesAreThePicturesOfEachFramePixelForPixel) {
    // From an empty ring, and from a scene's saved growth (its first frame).
    Scene grown;
    grown.pointCount = 600;
    grown.growthSpeed = 0.5;
    grown.growth = GrowthState{300, 300, -0.25};
    SceneFile::write(file("grown.quillow").string(), grown);
    const struct {
        std::string options;
        int fps, plays;
    } cases[] = {{std::string(kSmall) + " --speed 1", 12, 3},
                 {"--size 160x120 --scene grown.quillow", 7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        constexpr int kFrames = 5;
        const Result r =
            run(c.options + " --frames " + std::to_string(kFrames) + " --fps " +
                std::to_string(c.fps) + " --loop " + std::to_string(c.plays) + " -o v.apng");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const DecodedVideo v = decoded("v.apng");
        ASSERT_EQ(v.frames.size(), std::size_t(kFrames));
        EXPECT_EQ(v.codec, "apng");
        for (int i = 1; i <= kFrames; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(differingPixels(v.frames[i - 1], picture(c.options, i)), 0);
            EXPECT_NEAR(v.starts[i - 1], (i - 1) / double(c.fps),
                        1e-4);  // the demuxer's 1/100000 s
        }
        const ApngChunks chunks = ApngChunks::read(slurp(file("v.apng")));
        EXPECT_EQ(chunks.frames, std::uint32_t(kFrames));
        EXPECT_EQ(chunks.plays, std::uint32_t(c.plays));
        ASSERT_EQ(chunks.delays.size(), std::size_t(kFrames));
        for (const double d : chunks.delays) EXPECT_NEAR(d, 1.0 / c.fps, 1e-9);
    }
}

// --divergence-to turns the angle evenly over the frames of a still
// pattern: frame i is the picture of its own angle, 137.5 to 99.5 in four
// steps, and no two frames are the same.
TEST_F(VideoExport, DivergenceSweepShowsEachFramesAngle) {
    Scene still;
    still.pointCount = 600;
    still.growthSpeed = 0.0;
    still.growth = GrowthState{600, 600, -0.25};
    SceneFile::write(file("still.quillow").string(), still);
    const std::string options = "--size 160x120 --scene still.quillow";
    constexpr int kFrames = 5;
    const Result r = run(options + " --divergence 137.5 --divergence-to 99.5 --frames " +
                         std::to_string(kFrames) + " -o s.apng");
    ASSERT_EQ(r.status, 0) << r.err;
    const DecodedVideo v = decoded("s.apng");
    ASSERT_EQ(v.frames.size(), std::size_t(kFrames));
    for (int i = 1; i <= kFrames; ++i) {
        const double degrees = 137.5 + (99.5 - 137.5) * (i - 1) / (kFrames - 1);
        SCOPED_TRACE(degrees);
        char angle[32];
        std::snprintf(angle, sizeof angle, "%.17g", degrees);
        EXPECT_EQ(differingPixels(v.frames[i - 1], picture(options + " --divergence " + angle, i)),
                  0);
        if (i > 1) {
            EXPECT_GT(differingPixels(v.frames[i - 1], v.frames[i - 2]), 100);
        }
    }
}

// Each lossy frame lies nearest its own picture: a shifted, repeated or
// reordered frame is nearer a neighbour's. The bound on its own distance is
// the codec's error on these small, busy frames, measured as the mean
// difference per channel value: H.264 at the default quality 1.9 (first
// frame) to 5.2 (last, the fullest), VP9 1.9 to 4.9, GIF 0 to 0.8 (its
// background is kept exact, the dithering averages out); a neighbour's
// picture is 2.5 to 9.8 away. The bounds leave a third more than measured.
TEST_F(VideoExport, LossyFormatsDecodeToTheAskedFramesRateAndSize) {
    const std::string options = "--size 192x144 --points 400 --speed 1 --orbit 0,-60";
    constexpr int kFrames = 8;
    std::vector<std::vector<std::uint8_t>> pictures;
    for (int i = 1; i <= kFrames; ++i) pictures.push_back(picture(options, i));
    const struct {
        std::string name, codec;
        int fps;
        double rate;  // as played
        double bound;
    } cases[] = {{"v.mp4", "h264", 24, 24.0, 7.0},
                 {"v.webm", "vp9", 15, 15.0, 6.5},
                 {"v.gif", "gif", 30, 100.0 / 3.0, 1.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run(options + " --duration " + std::to_string(kFrames / c.rate) +
                             " --fps " + std::to_string(c.fps) + " -o " + c.name);
        ASSERT_EQ(r.status, 0) << r.err;
        const DecodedVideo v = decoded(c.name);
        EXPECT_EQ(v.codec, c.codec);
        EXPECT_EQ(v.width, 192);
        EXPECT_EQ(v.height, 144);
        ASSERT_EQ(v.frames.size(), std::size_t(kFrames));
        for (int i = 0; i < kFrames; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(v.starts[i], i / c.rate, 0.006);
            const double own = meanDifference(v.frames[i], pictures[i]);
            EXPECT_LT(own, c.bound);
            for (const int j : {i - 1, i + 1}) {
                if (j >= 0 && j < kFrames) {
                    EXPECT_LT(own, meanDifference(v.frames[i], pictures[j])) << "frame " << j + 1;
                }
            }
        }
    }
}

// At t seconds the camera has turned by speed x t about the pattern's axis:
// the frame is the picture from the orbit's heading turned as far (up to
// rounding in a few edge pixels), and clearly not from 5 degrees either side.
TEST_F(VideoExport, OrbitTurnsTheCameraByTheAskedAnglePerSecond) {
    Scene full;  // the whole pattern from the first frame
    full.pointCount = 600;
    full.growth = GrowthState{600, 600, -0.5};
    SceneFile::write(file("full.quillow").string(), full);
    const std::string options = "--size 160x120 --scene full.quillow";
    const struct {
        double speed;
        int fps;
        double heading;  // after one second, from 30
    } cases[] = {{90, 10, 120}, {-45, 5, -15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        const int frames = c.fps + 1;  // the last one at one second
        const Result r =
            run(options + " --orbit 30,50 --orbit-speed " + std::to_string(c.speed) + " --fps " +
                std::to_string(c.fps) + " --frames " + std::to_string(frames) + " -o o.apng");
        ASSERT_EQ(r.status, 0) << r.err;
        const DecodedVideo v = decoded("o.apng");
        ASSERT_EQ(v.frames.size(), std::size_t(frames));
        const auto from = [&](double heading, int frame) {
            return picture(options + " --orbit " + std::to_string(heading) + ",50", frame);
        };
        EXPECT_EQ(differingPixels(v.frames.front(), from(30, 1)), 0);
        const int pixels = 160 * 120;
        EXPECT_LT(differingPixels(v.frames.back(), from(c.heading, frames)), pixels / 200);
        for (const double off : {-5.0, 5.0})
            EXPECT_GT(differingPixels(v.frames.back(), from(c.heading + off, frames)), pixels / 20);
    }
}

TEST_F(VideoExport, GifSharesOnePaletteAndTellsTheRateItPlaysAt) {
    const struct {
        int fps, plays;
        int delay, loops;
        std::string told;
    } cases[] = {
        {30, 2, 3, 1,
         "quillow-export: a GIF shows each frame for whole centiseconds: 30 fps "
         "plays as 33.33 fps (3 cs a frame)\n"},
        {25, 0, 4, 0, ""},
        {7, 1, 14, -1,
         "quillow-export: a GIF shows each frame for whole centiseconds: 7 fps "
         "plays as 7.14 fps (14 cs a frame)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        const Result r = run(std::string(kSmall) + " --frames 6 --fps " + std::to_string(c.fps) +
                             " --loop " + std::to_string(c.plays) + " -o g.gif");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.told);
        const GifBlocks b = GifBlocks::read(slurp(file("g.gif")));
        // FFmpeg repeats the palette in the first image; none has another.
        EXPECT_EQ(b.globalPalette.size(), 768u);
        EXPECT_EQ(b.images, 6);
        EXPECT_LE(b.localPalettes.size(), 1u);
        for (const std::string& local : b.localPalettes) EXPECT_EQ(local, b.globalPalette);
        EXPECT_EQ(b.delays, std::vector<int>(6, c.delay));
        EXPECT_EQ(b.loops, c.loops);
    }
}

TEST_F(VideoExport, BadInputIsRefusedInOneLineAndWritesNothing) {
    fs::create_symlink("/dev/full", file("full.gif"));
    fs::create_symlink("/dev/null", file("null.mp4"));
    const struct {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"-o v.mp4 --duration 0", 2, "--duration: '0' is not allowed (seconds, more than 0"},
        {"-o v.mp4 --duration -2", 2, "--duration: '-2' is not allowed"},
        {"-o v.mp4 --duration 0.01", 2, "that is no frame"},
        {"-o v.mp4 --fps 0", 2, "--fps: '0' is not allowed (a whole number from 1 to 120)"},
        {"-o v.webm --fps 121", 2, "from 1 to 120"},
        {"-o v.gif --fps 51", 2, "from 1 to 50 for a GIF"},
        {"-o v.mp4 --size 161x121", 2,
         "an MP4 (H.264, 4:2:0 colour) needs even sides, not 161x121: width 160 or 162, "
         "height 120 or 122"},
        {"-o v.avi", 2,
         "FILE.png or FILE.svg, or a video: FILE.mp4, FILE.webm, FILE.gif or "
         "FILE.apng"},
        {"-o v.mp4 --loop 2", 2, "--loop is for a GIF or an APNG"},
        {"-o v.gif --quality 50", 2, "--quality is for an MP4 or a WebM"},
        {"-o v.png --fps 10", 2, "--fps is for a video"},
        {"-o v.png --divergence-to 90", 2, "--divergence-to is for a video"},
        {"-o v.mp4 --divergence-to 0", 2, "--divergence-to: '0' is not allowed (degrees above 0"},
        {"-o v.mp4 --divergence-to 180.5", 2, "--divergence-to: '180.5' is not allowed"},
        {"-o v.mp4 --divergence-to wide", 2, "--divergence-to: 'wide' is not allowed"},
        {"-o v.mp4 --frames 5 --duration 1", 2, "give one"},
        {"-o v.mp4 --progress loud", 2, "--progress: 'loud' is not allowed"},
        {"-o no/such/v.mp4", 1, "cannot write 'no/such/v.mp4': No such file or directory"},
        {"-o full.gif --size 64x64 --frames 3 --fps 25", 1,
         "cannot write 'full.gif': No space left"},
        {"-o null.mp4 --size 64x64 --frames 3", 1,
         "cannot write 'null.mp4': an MP4 is finished by going back into the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(listing(), (std::vector<std::string>{"full.gif", "null.mp4"}));
    }
}

// Ctrl+C halfway: the temporary file goes with the process.
TEST_F(VideoExport, InterruptLeavesNoFile) {
    std::ofstream(file("interrupt.sh"))
        // Job control: a background job of a script would ignore SIGINT.
        << "set -m\ncd '" << dir_.string() << "' || exit\n'" << QUILLOW_EXPORT
        << "' --size 64x64 --duration 3600 --fps 10 -o long.webm 2>/dev/null &\n"
           "pid=$!\n"
           "for i in $(seq 600); do ls -A | grep -q '^\\.long\\.webm\\.' && break; sleep 0.1; "
           "done\n"
           "sleep 0.5\nkill -INT $pid\n(sleep 60; kill -KILL $pid 2>/dev/null) &\nwait $pid\necho "
           "$? >status\nrm interrupt.sh\n";
    std::system(("bash '" + file("interrupt.sh").string() + "'").c_str());
    EXPECT_EQ(slurp(file("status")), "130\n");
    EXPECT_EQ(listing(), (std::vector<std::string>{"status"}));
}

// Each video option takes both ends of its range and refuses beyond them;
// the length is counted in frames at the rate the video plays at.
TEST(VideoOptions, RangesAndTheLengthInFrames) {
    const auto parse = [](std::vector<std::string> args, ExportOptions& o) {
        args.insert(args.begin(), "quillow-export");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        return ExportOptions::parse(int(argv.size()), argv.data(), o);
    };
    const struct {
        std::string option, output, lowest, highest;
        std::vector<std::string> refused;
    } ranges[] = {
        {"--fps", "v.mp4", "1", "120", {"0", "121", "2.5"}},
        {"--fps", "v.gif", "1", "50", {"0", "51"}},
        {"--duration", "v.webm", "0.04", "86400", {"0", "-1", "86400.1", "0.01"}},
        {"--orbit-speed", "v.apng", "-3600", "3600", {"-3600.1", "3600.1"}},
        {"--loop", "v.gif", "0", "65535", {"-1", "65536"}},
        {"--quality", "v.mp4", "0", "100", {"-1", "101"}},
    };
    for (const auto& r : ranges) {
        SCOPED_TRACE(r.option + " " + r.output);
        for (const std::string& v : {r.lowest, r.highest}) {
            ExportOptions o;
            EXPECT_NO_THROW(parse({r.option, v, "-o", r.output}, o)) << v;
            EXPECT_TRUE(o.video);
        }
        for (const std::string& v : r.refused) {
            ExportOptions o;
            EXPECT_THROW(parse({r.option, v, "-o", r.output}, o), ExportOptions::UsageError) << v;
        }
    }
    const struct {
        std::vector<std::string> args;
        int frames;
        double rate;
    } lengths[] = {
        {{"-o", "v.mp4"}, 300, 30.0},  // 10 s at 30 fps
        {{"-o", "v.mp4", "--duration", "2.5", "--fps", "24"}, 60, 24.0},
        {{"-o", "v.gif", "--duration", "3", "--fps", "30"}, 100, 100.0 / 3.0},
        {{"-o", "v.apng", "--frames", "7"}, 7, 30.0},
    };
    for (const auto& l : lengths) {
        ExportOptions o;
        parse(l.args, o);
        ASSERT_TRUE(o.video);
        EXPECT_EQ(o.video->frames, l.frames) << l.args.back();
        EXPECT_DOUBLE_EQ(o.video->rate(), l.rate) << l.args.back();
    }
}

TEST(Progress, LineTellsFramesRateAndTimeLeft) {
    EXPECT_EQ(Progress::line("frame", 37, 300, 24.2, 10.2), "frame 37/300, 24 fps, 11 s left");
    EXPECT_EQ(Progress::line("frame", 3, 300, 2.5, 119.0), "frame 3/300, 2.5 fps, 119 s left");
    EXPECT_EQ(Progress::line("frame", 300, 300, 24.0, 0.0), "frame 300/300, 24 fps");
}

// For scripts one JSON object a line, never more than twice a second and
// the last at the end; nothing when standard error is not a terminal and
// nothing was asked; on a terminal one line rewritten in place.
TEST_F(VideoExport, ProgressIsToldAsAsked) {
    const auto start = std::chrono::steady_clock::now();
    const Result json = run("--size 320x240 --frames 40 --progress json -o p.webm");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(json.status, 0) << json.err;
    std::istringstream lines(json.err);
    int count = 0, last = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j.at("frames"), 40);
        EXPECT_GE(int(j.at("frame")), last);
        last = j.at("frame");
    }
    EXPECT_EQ(last, 40);
    EXPECT_LE(count, int(seconds * 2) + 2);

    EXPECT_EQ(run("--size 64x64 --frames 5 -o q.webm").err, "");

    if (std::system("script --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1)";
    const std::string cmd = "cd '" + dir_.string() + "' && script -qec \"'" + QUILLOW_EXPORT +
                            "' --size 64x64 --frames 5 -o t.webm\" /dev/null >tty.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string tty = slurp(file("tty.txt"));
    EXPECT_NE(tty.find("\rframe 5/5, "), std::string::npos) << tty;
    EXPECT_EQ(tty.substr(tty.size() - 2), "\r\n") << tty;  // the terminal's own line end
}

}  // namespace
