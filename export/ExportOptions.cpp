/*
 * Turns quillow-export's command line into ExportOptions. parse registers every option with CLI11,
 * keeping most values as raw strings in a Typed record. It then applies them group by group in a
 * fixed order: the scene file first so the rest override it, then pattern, view, output and video.
 * Each group checks its strings and throws UsageError or SceneError that name the allowed values.
 * read wraps parse for the program: it prints help or version text and returns 0, prints a
 * one-line error and returns 2, or returns nothing when the export should go ahead.
 */
#include "export/ExportOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "phyllotaxis/DivergenceAngle.h"
#include "scene/SceneFile.h"
#include "view/Angles.h"
#include "writers/ChartPicture.h"
#include "writers/ConsoleText.h"
#include "writers/FileExtension.h"

namespace {

constexpr const char* kVersion = "quillow-export 1.0";
#if QUILLOW_VIDEO
// What --version adds where videos are built in: the binary's licence.
constexpr const char* kVideoNotice =
    "Videos through FFmpeg (libavformat, libavcodec, libswscale), whose H.264 encoder is x264:\n"
    "this binary links GPL code and is distributed under the GNU GPL version 2 or later.\n"
    "Quillow's own sources are under the MIT licence.\n";
#else
constexpr const char* kVideoNotice = "";
#endif
// The largest side --size accepts, in pixels.
constexpr int kMaxSide = 8192;

using UsageError = ExportOptions::UsageError;

// Every refused value goes through here, for one message shape, e.g. "--points: '10' is not
// allowed (a whole number from 50 to 99999)".
[[noreturn]] void bad(const std::string& option, const std::string& value,
                      const std::string& allowed) {
    throw UsageError(option + ": '" + value + "' is not allowed (" + allowed + ")");
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    // getline yields no empty last field after a trailing separator, so one is added back:
    // "34,55," gives "34", "55" and "". An empty string gives no parts at all.
    if (!s.empty() && s.back() == sep) parts.push_back("");
    return parts;
}

bool parseInt(const std::string& s, long long& v) {
    // At most 12 characters keeps any accepted number far inside long long, so callers compare the
    // exact value; stoll throws when there are no digits, and that counts as a refusal.
    if (s.empty() || s.size() > 12) return false;
    std::size_t used = 0;
    try {
        v = std::stoll(s, &used);
    } catch (...) {
        return false;
    }
    // Trailing characters, as in "12px", leave used short of the length and refuse the value.
    return used == s.size();
}

bool parseDouble(const std::string& s, double& v) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        v = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    // stod accepts "inf" and "nan"; they are refused here, so every accepted number is finite.
    return used == s.size() && std::isfinite(v);
}

int intIn(const std::string& option, const std::string& s, long long lo, long long hi) {
    long long v = 0;
    if (!parseInt(s, v) || v < lo || v > hi)
        bad(option, s, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    // The value has been checked against lo and hi, so the cast keeps it whenever those bounds fit
    // in int.
    return static_cast<int>(v);
}

std::string lower(std::string s) {
    // Each char goes through unsigned char, since tolower of a negative char value is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool parseHex(const std::string& s, Vec<float, 3>& rgb) {
    // Exactly seven characters, a '#' and two hex digits per channel; upper- and lowercase digits
    // both pass.
    if (s.size() != 7 || s[0] != '#') return false;
    for (int i = 0; i < 3; ++i) {
        int v = 0;
        for (int j = 1; j <= 2; ++j) {
            const char c =
                static_cast<char>(std::tolower(static_cast<unsigned char>(s[i * 2 + j])));
            if (c >= '0' && c <= '9')
                v = v * 16 + (c - '0');
            else if (c >= 'a' && c <= 'f')
                v = v * 16 + (c - 'a' + 10);
            else
                return false;
        }
        // Example: "#ff8000" gives 255, 128 and 0, stored as 1.0, about 0.502 and 0.0.
        rgb[i] = static_cast<float>(v) / 255.0f;  // as the palette's colour dialog sends it
    }
    return true;
}

// A colour option into its style: flow, marker, white or #rrggbb. The
// fixed colour stays as it was unless one is given (the model keeps it in
// every mode).
void colourChoice(const std::string& option, const std::string& s, bool marker, bool white,
                  Scene::Style& style) {
    // Keywords match case-insensitively; the hex form is parsed from the original string, since
    // parseHex lowercases each digit itself.
    const std::string v = lower(s);
    if (v == "flow") {
        style.mode = Scene::ColourMode::Flow;
    } else if (marker && v == "marker") {
        style.mode = Scene::ColourMode::Marker;
    } else if (white && v == "white") {
        style.mode = Scene::ColourMode::Fixed;
        style.colour = {1.0f, 1.0f, 1.0f};
    } else if (Vec<float, 3> rgb; parseHex(s, rgb)) {
        style.mode = Scene::ColourMode::Fixed;
        style.colour = rgb;
    } else {
        // The list of allowed values names only the keywords this option takes, e.g. "flow,
        // marker, or #rrggbb" for lines.
        std::string allowed = "flow, ";
        if (marker) allowed += "marker, ";
        if (white) allowed += "white, ";
        bad(option, s, allowed + "or #rrggbb");
    }
}

// Mask bit of one of the sixteen spiral steps of the angle (bit b: its step
// b + 2; 1, 2, 3, 5, ..., 1597 at the golden angle).
int spiralBit(const std::string& option, const std::string& s, const DivergenceAngle& angle) {
    long long v = 0;
    // The first bit whose step equals the number wins; at the golden angle "55" is bit 8 (1, 2, 3,
    // 5, 8, 13, 21, 34, 55 for bits 0 to 8).
    if (parseInt(s, v))
        for (int b = 0; b < 16; ++b)
            if (angle.step(b + 2) == v) return b;
    // bad never returns, so the second message is only for angles other than the golden one; it
    // lists that angle's steps 2, 3 and 4 and its step 17, the highest a bit covers.
    if (angle.golden()) bad(option, s, "Fibonacci steps 1, 2, 3, 5, 8, ... up to 1597");
    bad(option, s,
        "the angle's steps " + std::to_string(angle.step(2)) + ", " +
            std::to_string(angle.step(3)) + ", " + std::to_string(angle.step(4)) + ", ... up to " +
            std::to_string(angle.step(17)));
}

// Degrees in (0, 180], or golden or lucas.
double divergenceIn(const std::string& option, const std::string& s) {
    const std::string v = lower(s);
    // The keywords are checked before any number is parsed, and a number must also pass
    // DivergenceAngle::valid.
    if (v == "golden") return DivergenceAngle::kGoldenDegrees;
    if (v == "lucas") return DivergenceAngle::kLucasDegrees;
    double d = 0.0;
    if (!parseDouble(s, d) || !DivergenceAngle::valid(d))
        bad(option, s, "degrees above 0 and up to 180, golden or lucas");
    return d;
}

// A message for one line of a terminal: control characters that came in
// with an argument (a newline, the start of an escape sequence) are shown as
// \n, \t or \xHH instead of acting on the terminal.
std::string oneLine(const std::string& message) {
    std::string out;
    for (const char ch : message) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Where the scene format is described: the manual page, which Windows has
// not; its README.txt has the same section.
#if defined(_WIN32)
constexpr const char* kSceneFilesManual = "README.txt";
#else
constexpr const char* kSceneFilesManual = "man quillow";
#endif

}  // namespace

std::optional<int> ExportOptions::read(int argc, const char* const* argv, ExportOptions& out,
                                       std::FILE* info, std::FILE* errors) {
    try {
        // Help or version text comes back from parse as Info; when parse returns nothing, the
        // options are filled and the export should run.
        if (const auto text = parse(argc, argv, out)) {
            ConsoleText::write(info, text->text);
            return 0;
        }
    } catch (const SceneError& e) {
        // A scene file's error points to the manual's scene-format section, any other usage error
        // to --help.
        ConsoleText::write(errors, "quillow-export: " + oneLine(e.what()) +
                                       " (see SCENE FILES in " + kSceneFilesManual + ")\n");
        // Exceptions other than these two types are not caught here and reach the caller.
        return 2;
    } catch (const UsageError& e) {
        ConsoleText::write(errors, "quillow-export: " + oneLine(e.what()) + " (see --help)\n");
        return 2;
    }
    return std::nullopt;
}

namespace {

// The options as typed, before they are checked; each group below registers
// its own and then checks and applies them.
struct Typed {
    // The scene: the file, and whether one was given.
    bool sceneGiven = false;
    bool divergenceGiven = false;  // an empty angle is refused, not ignored
    // The pattern and its drawing.
    std::string points, density, divergence, spirals, lineFamilies, polygonFamily, show,
        pointColour, lineColour, polygonColour, background, period, pointSize, lineWidth;
    // These flags get CLI11's own values; the strings beside them stay empty when the option is
    // absent, which is why the *Given flags are filled from CLI11's counts.
    bool plane = false, sphere = false, noLighting = false, flatLines = false, flatPolygons = false;
    // Growth and view.
    std::string frames, speed, orbit, distance;
    // Output.
    std::string size, samples, families, chart, progress;
    bool chartGiven = false;
    bool familiesGiven = false, outputGiven = false;
    // A video.
    std::string fps, duration, orbitSpeed, loop, quality, divergenceTo;
};

// --- The scene a picture starts from ---------------------------------------

// A scene's pattern regrown from an empty ring, as the viewer regrows a scene
// without saved growth. Frozen (speed 0), it would never fill its ring: it
// is grown at the default speed instead.
void growFromNothing(Scene& scene) {
    // Without growth the pattern starts from an empty ring; a speed below 0.001, the least --speed
    // allows, counts as frozen and takes the default Scene's speed.
    scene.growth.reset();
    if (scene.growthSpeed < 0.001) scene.growthSpeed = Scene{}.growthSpeed;
}

void addSceneOptions(CLI::App& app, ExportOptions& o) {
    app.add_option("--scene", o.scenePath,
                   "start from this scene saved by the viewer (a file; a lone - is refused); "
                   "other options override it, and --points, --plane, --sphere or --density "
                   "that change its pattern grow that pattern anew until its ring is full")
        ->type_name("FILE.quillow");
}

void applySceneOptions(const Typed& t, ExportOptions& o) {
    if (!t.sceneGiven) return;
    // The option's count marks it as given even with an empty value, so an empty name is refused
    // here and not ignored.
    if (o.scenePath.empty()) throw UsageError("--scene: the file name is empty");
    if (o.scenePath == "-") throw UsageError(std::string("--scene: ") + SceneFile::kDashRefused);
    const SceneFile::Result read = SceneFile::read(o.scenePath);
    if (!read.scene) throw ExportOptions::SceneError("--scene: " + read.error);
    // The file replaces the whole scene, which is why this group runs before the others apply
    // their overrides.
    o.scene = *read.scene;
    // A saved pattern is shown as it was and grows on at its own speed, 0
    // included; a scene without one is regrown.
    if (!o.scene.growth) growFromNothing(o.scene);
    o.regrown = true;
    const Vec<double, 3> d = o.scene.eye - o.scene.centre;
    // The eye's distance from the centre becomes o.distance, so a later --orbit without --distance
    // keeps the scene's distance.
    o.distance = std::sqrt(dot(d, d));
}

// --- The pattern and how it is drawn -----------------------------------------

void addPatternOptions(CLI::App& app, Typed& t) {
    app.add_option("--points", t.points, "number of points, 50 to 99999 (default 4181)")
        ->type_name("N");
    // excludes makes CLI11 refuse --plane and --sphere given together.
    auto* planeFlag = app.add_flag("--plane", t.plane, "the pattern on the unit disc");
    app.add_flag("--sphere", t.sphere, "the pattern on the unit sphere (default)")
        ->excludes(planeFlag);
    app.add_option("--density", t.density, "uniform (default), natural or slow")->type_name("LAW");
    app.add_option("--divergence", t.divergence,
                   "angle between consecutive points, degrees above 0 and up to 180, golden "
                   "(default, 137.50776...) or lucas (99.50155...)")
        ->type_name("DEGREES");
    app.add_option("--spirals", t.spirals, "adaptive (default) or fixed")->type_name("MODE");
    app.add_option("--line-families", t.lineFamilies,
                   "fixed spirals: line steps, e.g. 34,55,89 (the angle's steps; Fibonacci 1 "
                   "to 1597 at the golden angle)")
        ->type_name("STEPS");
    app.add_option("--polygon-family", t.polygonFamily, "fixed spirals: polygon step, e.g. 55")
        ->type_name("STEP");
    app.add_option("--show", t.show, "what to draw: points,lines,polygons (default all)")
        ->type_name("LIST");
    app.add_option("--point-colour", t.pointColour, "flow or #rrggbb (default #ff0000)")
        ->type_name("COLOUR");
    app.add_option("--line-colour", t.lineColour, "flow, marker or #rrggbb (default #000000)")
        ->type_name("COLOUR");
    app.add_option("--polygon-colour", t.polygonColour, "flow (default), marker, white or #rrggbb")
        ->type_name("COLOUR");
    app.add_option("--background", t.background, "#rrggbb (default #80b3e6)")->type_name("#RRGGBB");
    app.add_flag("--no-lighting", t.noLighting, "draw without the light");
    app.add_flag("--flat-lines", t.flatLines, "flat shading of line colours");
    app.add_flag("--flat-polygons", t.flatPolygons, "flat shading of polygon colours");
    app.add_option("--period", t.period, "colour period of the colour flow (default 0.618)")
        ->type_name("P");
    app.add_option("--point-size", t.pointSize, "point size in pixels, 1 to 64 (default 3)")
        ->type_name("PX");
    app.add_option("--line-width", t.lineWidth, "line width in pixels, 1 to 64 (default 1)")
        ->type_name("PX");
}

void applyPatternOptions(const Typed& t, bool showGiven, Scene& scene) {
    // A copy from before the options, so a change of point count, mapping or density can be seen
    // once they are applied.
    const Scene before = scene;
    if (!t.points.empty()) scene.pointCount = intIn("--points", t.points, 50, 99999);
    // With neither flag the mapping stays as it was; --sphere sets it and --plane clears it.
    if (t.plane || t.sphere) scene.sphere = !t.plane;
    if (!t.density.empty()) {
        const std::string d = lower(t.density);
        if (d == "uniform")
            scene.density = Scene::Density::Uniform;
        else if (d == "natural")
            scene.density = Scene::Density::Natural;
        else if (d == "slow")
            scene.density = Scene::Density::Slow;
        else
            bad("--density", t.density, "uniform, natural or slow");
    }
    // A scene's saved growth is a ring of its own points, mapping and density:
    // another pattern starts anew and is grown full (not the saved ring of
    // 4181 points in a picture asked for 99999).
    if (scene.growth && (scene.pointCount != before.pointCount || scene.sphere != before.sphere ||
                         scene.density != before.density))
        growFromNothing(scene);
    // Tested by divergenceGiven rather than emptiness, so "--divergence ''" reaches divergenceIn
    // and is refused.
    if (t.divergenceGiven) scene.divergence = divergenceIn("--divergence", t.divergence);
    // The angle is built after any new divergence, so the steps in --line-families and
    // --polygon-family are that angle's steps.
    const DivergenceAngle angle(scene.divergence);
    if (!t.spirals.empty()) {
        const std::string s = lower(t.spirals);
        if (s != "adaptive" && s != "fixed") bad("--spirals", t.spirals, "adaptive or fixed");
        scene.adaptive = s == "adaptive";
    }
    // This uses scene.adaptive after --spirals and any scene file, so a scene saved with fixed
    // spirals accepts the families without --spirals.
    if ((!t.lineFamilies.empty() || !t.polygonFamily.empty()) && scene.adaptive)
        throw UsageError("--line-families and --polygon-family need --spirals fixed");
    if (!t.lineFamilies.empty()) {
        // The mask starts from 0, not the scene's; a repeated step sets the same bit again. At the
        // golden angle "34,55" sets bits 7 and 8, mask 0x180.
        scene.lineSpiralMask = 0;
        for (const std::string& step : split(t.lineFamilies, ','))
            scene.lineSpiralMask |= 1u << spiralBit("--line-families", step, angle);
    }
    if (!t.polygonFamily.empty())
        scene.polygonSpiralMask = 1u << spiralBit("--polygon-family", t.polygonFamily, angle);
    if (showGiven) {
        // Every layer is hidden first, so only those listed are drawn: "--show lines" hides points
        // and polygons.
        scene.pointStyle.shown = scene.lineStyle.shown = scene.polygonStyle.shown = false;
        for (const std::string& what : split(t.show, ',')) {
            const std::string w = lower(what);
            if (w == "points")
                scene.pointStyle.shown = true;
            else if (w == "lines")
                scene.lineStyle.shown = true;
            else if (w == "polygons")
                scene.polygonStyle.shown = true;
            else
                bad("--show", what, "points, lines and polygons, separated by commas");
        }
    }
    // The two flags say which keywords each colour takes: points neither marker nor white, lines
    // marker, polygons both.
    if (!t.pointColour.empty())
        colourChoice("--point-colour", t.pointColour, false, false, scene.pointStyle);
    if (!t.lineColour.empty())
        colourChoice("--line-colour", t.lineColour, true, false, scene.lineStyle);
    if (!t.polygonColour.empty())
        colourChoice("--polygon-colour", t.polygonColour, true, true, scene.polygonStyle);
    // parseHex writes the background directly; a refused value throws before the scene is used.
    if (!t.background.empty() && !parseHex(t.background, scene.background))
        bad("--background", t.background, "#rrggbb");
    if (t.noLighting) scene.lighting = false;
    if (t.flatLines) scene.flatLines = true;
    if (t.flatPolygons) scene.flatPolygons = true;
    if (!t.period.empty()) {
        // The period given is the first frame's: a scene's drift is dropped.
        if (!parseDouble(t.period, scene.period)) bad("--period", t.period, "a number");
        // Clearing currentPeriod drops a scene's drifted period, so the first frame uses the
        // period given.
        scene.currentPeriod.reset();
    }
    if (!t.pointSize.empty()) scene.pointSize = intIn("--point-size", t.pointSize, 1, 64);
    if (!t.lineWidth.empty()) scene.lineWidth = intIn("--line-width", t.lineWidth, 1, 64);
}

// --- Growth and the camera ---------------------------------------------------

void addViewOptions(CLI::App& app, Typed& t) {
    app.add_option("--frames", t.frames,
                   "grow this many frames from an empty ring, or from the pattern a scene "
                   "saved (default: until the ring is full; a saved pattern: as saved); a "
                   "video: its number of frames, frame i grown i frames")
        ->type_name("K");
    app.add_option("--speed", t.speed, "growth speed, 0.001 to 1 (default 0.1)")->type_name("S");
    app.add_option("--orbit", t.orbit,
                   "HEADING,PITCH in degrees (default: the viewer's start-up view)")
        ->type_name("H,P");
    app.add_option("--distance", t.distance, "distance from the centre, 0.1 to 100 (default 3)")
        ->type_name("D");
}

void applyViewOptions(const Typed& t, ExportOptions& o) {
    Scene& scene = o.scene;
    // o.frames stays empty when not given; the video group later reads whether it was set.
    if (!t.frames.empty()) o.frames = intIn("--frames", t.frames, 1, 10000000);
    // The speed is parsed straight into the scene; a value out of range throws before the scene is
    // used.
    if (!t.speed.empty() && (!parseDouble(t.speed, scene.growthSpeed) ||
                             scene.growthSpeed < 0.001 || scene.growthSpeed > 1.0))
        bad("--speed", t.speed, "a number from 0.001 to 1");
    if (!t.orbit.empty()) {
        const auto parts = split(t.orbit, ',');
        double h = 0.0, p = 0.0;
        // Only the pitch is bounded; the heading can be any finite number of degrees.
        if (parts.size() != 2 || !parseDouble(parts[0], h) || !parseDouble(parts[1], p) ||
            p < -90.0 || p > 90.0)
            bad("--orbit", t.orbit, "HEADING,PITCH in degrees, pitch from -90 to 90");
        o.orbit = Vec<double, 2>(h, p);
    }
    if (!t.distance.empty() &&
        (!parseDouble(t.distance, o.distance) || o.distance < 0.1 || o.distance > 100.0))
        bad("--distance", t.distance, "a number from 0.1 to 100");
    // The eye: at the orbit's heading and pitch, looking at the centre from
    // the distance; else a scene's eye moved along its line to the centre;
    // else the start-up eye, straight above the centre.
    if (o.orbit) {
        const Vec<double, 3> hpr((*o.orbit)[0] * kRadiansPerDegree,
                                 (*o.orbit)[1] * kRadiansPerDegree, 0.0);
        // With an orbit, o.distance is the one given by --distance, else the scene's, else its
        // initial value.
        scene.eye = scene.centre - hprDirection(hpr) * o.distance;
    } else if (!t.distance.empty() && t.sceneGiven) {
        const Vec<double, 3> d = scene.eye - scene.centre;
        // Example: a scene's eye 6 units from the centre with --distance 3 moves halfway in along
        // the same line.
        scene.eye = scene.centre + d * (o.distance / std::sqrt(dot(d, d)));
    } else if (!t.distance.empty()) {
        // Without an orbit or a scene, --distance alone sets the eye on the +z axis above the
        // centre; with neither option the eye stays as it was.
        scene.eye = scene.centre + Vec<double, 3>(0.0, 0.0, o.distance);
    }
}

// --- What is written ---------------------------------------------------------

CLI::Option* addOutputFile(CLI::App& app, ExportOptions& o) {
    // The option writes straight into o.output and is returned, so parse can read its count.
    return app
        .add_option(
            "-o,--output", o.output,
            std::string("FILE.png or FILE.svg to write, or a video: ") + VideoSettings::kFileNames)
        ->type_name("FILE");
}

void addOutputOptions(CLI::App& app, Typed& t) {
    app.add_option("--size", t.size, "WxH pixels, each 1 to 8192 (default 1128x666)")
        ->type_name("WxH");
    app.add_option("--samples", t.samples, "PNG multisampling: 4, up to 4096x4096 (default none)")
        ->type_name("N");
    // expected(0, 1) lets --families stand without a value; t.families then stays empty, meaning
    // standard output.
    app.add_option("--families", t.families,
                   "write the parastichy tables to FILE.csv or FILE.json "
                   "(standard output when no file)")
        ->expected(0, 1)
        ->type_name("[FILE]");
    app.add_option("--chart", t.chart,
                   "write the parastichy chart (contact pairs against radius or polar angle, "
                   "the families' zones below) to FILE.svg or FILE.png, --size pixels")
        ->type_name("FILE.svg|FILE.png");
    app.add_option("--progress", t.progress,
                   "how far the work has come, on standard error: auto (a line on a terminal, "
                   "else nothing; the default), json (one object a line) or none")
        ->type_name("HOW");
}

void applyOutputOptions(const Typed& t, ExportOptions& o) {
    if (!t.size.empty()) {
        // Lowercased first, so "1920X1080" splits as well as "1920x1080".
        const auto parts = split(lower(t.size), 'x');
        long long w = 0, h = 0;
        if (parts.size() != 2 || !parseInt(parts[0], w) || !parseInt(parts[1], h) || w < 1 ||
            h < 1 || w > kMaxSide || h > kMaxSide)
            bad("--size", t.size, "WxH, each side from 1 to 8192 pixels");
        o.width = static_cast<int>(w);
        o.height = static_cast<int>(h);
    }
    if (!t.samples.empty()) {
        o.samples = intIn("--samples", t.samples, 1, 64);
        // Values 2, 3 and 5 to 64 pass intIn but are refused here.
        if (o.samples != 1 && o.samples != 4) bad("--samples", t.samples, "1 (none) or 4");
        // "1" means no multisampling and is stored as 0, so o.samples above 0 always means 4.
        if (o.samples == 1) o.samples = 0;
    }
    // Four samples of colour and depth per pixel: above 4096 x 4096 pixels
    // that is gigabytes of off-screen memory.
    if (o.samples > 0 && std::int64_t(o.width) * o.height > std::int64_t(4096) * 4096)
        throw UsageError("--samples: 4 needs a picture of at most 4096x4096 pixels (--size " +
                         std::to_string(o.width) + "x" + std::to_string(o.height) + ")");
    if (t.familiesGiven) {
        // The path is kept even when empty, which stands for standard output; an unset
        // familiesPath means no tables.
        o.familiesPath = t.families;
        const std::string ext = FileExtension::of(t.families);
        if (!t.families.empty() && ext != "csv" && ext != "json")
            bad("--families", t.families, "FILE.csv or FILE.json, or no file for standard output");
    }
    if (t.chartGiven) {
        const std::string ext = FileExtension::of(t.chart);
        if (ext != "svg" && ext != "png") bad("--chart", t.chart, "FILE.svg or FILE.png");
        // A PNG chart also needs ChartPicture::available(); an SVG chart is always accepted.
        if (ext == "png" && !ChartPicture::available())
            throw UsageError("--chart: '" + t.chart +
                             "': this build draws no PNG charts (no cairo): give --chart FILE.svg");
        o.chartPath = t.chart;
    }
    // outputGiven tells "-o ''" apart from no -o at all.
    if (t.outputGiven && o.output.empty())
        throw UsageError("-o: the file name is empty: give -o FILE.png or -o FILE.svg");
    if (!o.output.empty()) {
        const std::string ext = FileExtension::of(o.output);
        // The extension is first matched against the video formats; a build without video support
        // refuses a video name with a message naming its format.
        if (const auto format = VideoSettings::formatOf(ext)) {
#if QUILLOW_VIDEO
            o.video.emplace();
            o.video->format = *format;
#else
            throw UsageError(std::string("-o: '") + o.output + "': this build writes no " +
                             VideoSettings::name(*format) +
                             " (no video support): give -o FILE.png or -o FILE.svg");
#endif
        } else if (ext != "png" && ext != "svg") {
#if QUILLOW_VIDEO
            bad("-o", o.output,
                std::string("FILE.png or FILE.svg, or a video: ") + VideoSettings::kFileNames);
#else
            bad("-o", o.output, "FILE.png or FILE.svg");
#endif
        }
    }
    // At least one of a picture or video, the families tables or the chart must be asked for.
    if (o.output.empty() && !o.familiesPath && !o.chartPath)
        throw UsageError("nothing to write: give -o FILE.png, -o FILE.svg, --families or --chart");
    if (!t.progress.empty()) {
        const std::string p = lower(t.progress);
        if (p == "auto")
            o.progress = Progress::Mode::Auto;
        else if (p == "json")
            o.progress = Progress::Mode::Json;
        else if (p == "none")
            o.progress = Progress::Mode::None;
        else
            bad("--progress", t.progress, "auto, json or none");
    }
}

// --- A video -----------------------------------------------------------------

void addVideoOptions(CLI::App& app, Typed& t) {
    app.add_option("--fps", t.fps,
                   "video: frames a second, 1 to 120 (GIF 1 to 50, played at a whole number of "
                   "centiseconds a frame; default 30)")
        ->type_name("N");
    app.add_option("--duration", t.duration,
                   "video: seconds, more than 0 and at most 86400 (default 10; or --frames K)")
        ->type_name("SECONDS");
    app.add_option("--orbit-speed", t.orbitSpeed,
                   "video: the camera circles the pattern's axis, degrees a second, -3600 to "
                   "3600 (default 0)")
        ->type_name("DEG");
    app.add_option("--divergence-to", t.divergenceTo,
                   "video: the divergence angle turns evenly from --divergence (or the scene's) "
                   "at the first frame to this one at the last: degrees above 0 and at most 180, "
                   "golden or lucas")
        ->type_name("DEGREES");
    app.add_option("--loop", t.loop, "GIF and APNG: times the video plays, 0 for ever (default 0)")
        ->type_name("N");
    app.add_option("--quality", t.quality,
                   "MP4 and WebM: 0 (smallest file) to 100 (best picture; default 60)")
        ->type_name("Q");
}

// A picture's own options given for a video, or a video's for a picture.
void checkVideoOnly(const Typed& t, const ExportOptions& o) {
    // Each video-only option's name with its typed string, for the check below.
    const std::pair<const char*, const std::string*> videoOnly[] = {
        {"--fps", &t.fps},
        {"--duration", &t.duration},
        {"--orbit-speed", &t.orbitSpeed},
        {"--divergence-to", &t.divergenceTo},
        {"--loop", &t.loop},
        {"--quality", &t.quality}};
    for (const auto& [option, value] : videoOnly)
        if (!value->empty() && !o.video)
            throw UsageError(std::string(option) + " is for a video: give -o " +
                             VideoSettings::kFileNames);
}

void applyVideoOptions(const Typed& t, ExportOptions& o) {
    // Run before the return, so video options with a picture output are refused rather than
    // ignored.
    checkVideoOnly(t, o);
    if (!o.video) return;
    VideoSettings& v = *o.video;
    using Format = VideoSettings::Format;
    const bool gif = v.format == Format::Gif;
    const int maxFps = gif ? VideoSettings::kMaxGifFps : VideoSettings::kMaxFps;
    if (!t.fps.empty()) {
        long long fps = 0;
        if (!parseInt(t.fps, fps) || fps < 1 || fps > maxFps)
            bad("--fps", t.fps,
                std::string("a whole number from 1 to ") + std::to_string(maxFps) +
                    (gif ? " for a GIF, whose frames last whole centiseconds" : ""));
        v.fps = static_cast<int>(fps);
    }
    // setFps runs even without --fps, with the default rate already in v.fps.
    v.setFps(v.fps);

    // o.frames comes from --frames, which applyViewOptions parsed earlier.
    if (!t.duration.empty() && o.frames)
        throw UsageError("--duration and --frames both give the video's length: give one");
    double seconds = VideoSettings::kDefaultSeconds;
    if (!t.duration.empty() && (!parseDouble(t.duration, seconds) || seconds <= 0.0 ||
                                seconds > VideoSettings::kMaxSeconds))
        bad("--duration", t.duration, "seconds, more than 0 and at most 86400");
    if (o.frames) {
        v.frames = *o.frames;
    } else {
        // The cast below drops any fraction of a frame; fewer than one whole frame is refused.
        const double frames = v.framesIn(seconds);
        if (frames < 1.0)
            bad("--duration", t.duration,
                "at " + std::to_string(v.fps) + " fps that is no frame: one lasts " +
                    std::to_string(1.0 / v.rate()) + " s");
        // The same ceiling that --frames has.
        if (frames > 10000000.0)
            bad("--duration", t.duration, "more than 10000000 frames at this rate");
        v.frames = static_cast<int>(frames);
    }
    if (!t.orbitSpeed.empty() && (!parseDouble(t.orbitSpeed, v.orbitSpeed) ||
                                  v.orbitSpeed < -3600.0 || v.orbitSpeed > 3600.0))
        bad("--orbit-speed", t.orbitSpeed, "degrees a second, from -3600 to 3600");
    if (!t.divergenceTo.empty()) v.divergenceTo = divergenceIn("--divergence-to", t.divergenceTo);
    if (!t.loop.empty()) {
        if (v.format != Format::Gif && v.format != Format::Apng)
            throw UsageError("--loop is for a GIF or an APNG; an MP4 or WebM player loops it");
        // 0 means the video plays for ever, as the option's help says.
        v.plays = intIn("--loop", t.loop, 0, 65535);
    }
    if (!t.quality.empty()) {
        if (v.format != Format::Mp4 && v.format != Format::Webm)
            throw UsageError(
                std::string("--quality is for an MP4 or a WebM: a") +
                (gif ? " GIF keeps one palette for every frame" : "n APNG is lossless"));
        v.quality = intIn("--quality", t.quality, 0, 100);
    }
    // H.264's 4:2:0 colour has one sample for every 2x2 pixels.
    if (v.format == Format::Mp4 && (o.width % 2 || o.height % 2)) {
        // Example: 1279x720 asks for width "1278 or 1280" and height "720"; a side of 1 is offered
        // only 2.
        const auto even = [](int side) {
            if (side == 1) return std::string("2");
            return side % 2 ? std::to_string(side - 1) + " or " + std::to_string(side + 1)
                            : std::to_string(side);
        };
        throw UsageError("--size: an MP4 (H.264, 4:2:0 colour) needs even sides, not " +
                         std::to_string(o.width) + "x" + std::to_string(o.height) + ": width " +
                         even(o.width) + ", height " + even(o.height));
    }
}

}  // namespace

std::optional<ExportOptions::Info> ExportOptions::parse(int argc, const char* const* argv,
                                                        ExportOptions& o) {
    CLI::App app{
        "quillow-export: pictures (PNG, SVG) and parastichy tables of a phyllotaxis pattern, "
        "drawn as the Quillow viewer draws it.",
        "quillow-export"};
    app.set_version_flag("--version", kVersion);
    app.get_formatter()->column_width(34);
    // As most tools do: an option given twice takes its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    // Registered in the order --help lists them.
    Typed t;
    // The returned option lets outputGiven read its count without naming the option again.
    const CLI::Option* outputOption = addOutputFile(app, o);
    addSceneOptions(app, o);
    addPatternOptions(app, t);
    addViewOptions(app, t);
    addOutputOptions(app, t);
    addVideoOptions(app, t);

    try {
        // CLI11 reports help and version requests as exceptions: they become Info text, and any
        // other parse error becomes a UsageError.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Info{app.help()};
    } catch (const CLI::CallForVersion&) {
        return Info{std::string(kVersion) + "\n" + kVideoNotice};
    } catch (const CLI::ParseError& e) {
        throw UsageError(e.what());
    }
    // The counts are read after parsing, since an option given with an empty value leaves its
    // string the same as one not given.
    t.sceneGiven = app.count("--scene") > 0;
    t.familiesGiven = app.count("--families") > 0;
    t.divergenceGiven = app.count("--divergence") > 0;
    t.chartGiven = app.count("--chart") > 0;
    t.outputGiven = outputOption->count() > 0;

    // The scene first: every other option overrides its values.
    applySceneOptions(t, o);
    applyPatternOptions(t, app.count("--show") > 0, o.scene);
    applyViewOptions(t, o);
    // Output comes before video because it sets o.video, which the video group needs; view comes
    // earlier still because it sets o.frames.
    applyOutputOptions(t, o);
    applyVideoOptions(t, o);
    return std::nullopt;
}
