#include "export/ExportOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "phyllotaxis/SpiralFamily.h"
#include "scene/SceneFile.h"
#include "view/Angles.h"
#include "writers/ConsoleText.h"

namespace {

constexpr const char* kVersion = "quillow-export 1.0";
constexpr int kMaxSide = 8192;

using UsageError = ExportOptions::UsageError;

[[noreturn]] void bad(const std::string& option, const std::string& value,
                      const std::string& allowed) {
    throw UsageError(option + ": '" + value + "' is not allowed (" + allowed + ")");
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(part);
    if (!s.empty() && s.back() == sep) parts.push_back("");
    return parts;
}

bool parseInt(const std::string& s, long long& v) {
    if (s.empty() || s.size() > 12) return false;
    std::size_t used = 0;
    try {
        v = std::stoll(s, &used);
    } catch (...) {
        return false;
    }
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
    return used == s.size() && std::isfinite(v);
}

int intIn(const std::string& option, const std::string& s, long long lo, long long hi) {
    long long v = 0;
    if (!parseInt(s, v) || v < lo || v > hi)
        bad(option, s, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(v);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool parseHex(const std::string& s, Vec<float, 3>& rgb) {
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
        rgb[i] = static_cast<float>(v) / 255.0f;  // as the palette's colour dialog sends it
    }
    return true;
}

// A colour option into its style: flow, marker, white or #rrggbb. The
// fixed colour stays as it was unless one is given (the model keeps it in
// every mode).
void colourChoice(const std::string& option, const std::string& s, bool marker, bool white,
                  Scene::Style& style) {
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
        std::string allowed = "flow, ";
        if (marker) allowed += "marker, ";
        if (white) allowed += "white, ";
        bad(option, s, allowed + "or #rrggbb");
    }
}

// Mask bit of a spiral step 1, 2, 3, 5, ..., 1597 (bit b: step F(b + 2)).
int spiralBit(const std::string& option, const std::string& s) {
    long long v = 0;
    if (parseInt(s, v))
        for (int b = 0; b < 16; ++b)
            if (fibonacci(unsigned(b) + 2) == v) return b;
    bad(option, s, "Fibonacci steps 1, 2, 3, 5, 8, ... up to 1597");
}

std::string extensionOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lower(path.substr(dot + 1));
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
        if (const auto text = parse(argc, argv, out)) {
            ConsoleText::write(info, text->text);
            return 0;
        }
    } catch (const SceneError& e) {
        ConsoleText::write(errors, "quillow-export: " + oneLine(e.what()) +
                                       " (see SCENE FILES in " + kSceneFilesManual + ")\n");
        return 2;
    } catch (const UsageError& e) {
        ConsoleText::write(errors, "quillow-export: " + oneLine(e.what()) + " (see --help)\n");
        return 2;
    }
    return std::nullopt;
}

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

    std::string points, density, spirals, lineFamilies, polygonFamily, show, pointColour,
        lineColour, polygonColour, background, period, pointSize, lineWidth, frames, speed, orbit,
        distance, size, samples, families;
    bool plane = false, sphere = false, noLighting = false, flatLines = false, flatPolygons = false;

    const auto* outputOption =
        app.add_option("-o,--output", o.output, "FILE.png or FILE.svg to write")->type_name("FILE");
    app.add_option("--scene", o.scenePath,
                   "start from this scene saved by the viewer (a file; a lone - is refused); "
                   "other options override it")
        ->type_name("FILE.quillow");
    app.add_option("--points", points, "number of points, 50 to 99999 (default 4181)")
        ->type_name("N");
    auto* planeFlag = app.add_flag("--plane", plane, "the pattern on the unit disc");
    app.add_flag("--sphere", sphere, "the pattern on the unit sphere (default)")
        ->excludes(planeFlag);
    app.add_option("--density", density, "uniform (default), natural or slow")->type_name("LAW");
    app.add_option("--spirals", spirals, "adaptive (default) or fixed")->type_name("MODE");
    app.add_option("--line-families", lineFamilies,
                   "fixed spirals: line steps, e.g. 34,55,89 (Fibonacci 1 to 1597)")
        ->type_name("STEPS");
    app.add_option("--polygon-family", polygonFamily, "fixed spirals: polygon step, e.g. 55")
        ->type_name("STEP");
    app.add_option("--show", show, "what to draw: points,lines,polygons (default all)")
        ->type_name("LIST");
    app.add_option("--point-colour", pointColour, "flow or #rrggbb (default #ff0000)")
        ->type_name("COLOUR");
    app.add_option("--line-colour", lineColour, "flow, marker or #rrggbb (default #000000)")
        ->type_name("COLOUR");
    app.add_option("--polygon-colour", polygonColour, "flow (default), marker, white or #rrggbb")
        ->type_name("COLOUR");
    app.add_option("--background", background, "#rrggbb (default #80b3e6)")->type_name("#RRGGBB");
    app.add_flag("--no-lighting", noLighting, "draw without the light");
    app.add_flag("--flat-lines", flatLines, "flat shading of line colours");
    app.add_flag("--flat-polygons", flatPolygons, "flat shading of polygon colours");
    app.add_option("--period", period, "colour period of the colour flow (default 0.618)")
        ->type_name("P");
    app.add_option("--point-size", pointSize, "point size in pixels, 1 to 64 (default 3)")
        ->type_name("PX");
    app.add_option("--line-width", lineWidth, "line width in pixels, 1 to 64 (default 1)")
        ->type_name("PX");
    app.add_option("--frames", frames,
                   "grow this many frames from an empty ring, or from the pattern a scene "
                   "saved (default: until the ring is full; a saved pattern: as saved)")
        ->type_name("K");
    app.add_option("--speed", speed, "growth speed, 0.001 to 1 (default 0.1)")->type_name("S");
    app.add_option("--orbit", orbit,
                   "HEADING,PITCH in degrees (default: the viewer's start-up view)")
        ->type_name("H,P");
    app.add_option("--distance", distance, "distance from the centre, 0.1 to 100 (default 3)")
        ->type_name("D");
    app.add_option("--size", size, "WxH pixels, each 1 to 8192 (default 1128x666)")
        ->type_name("WxH");
    app.add_option("--samples", samples, "PNG multisampling: 4, up to 4096x4096 (default none)")
        ->type_name("N");
    app.add_option("--families", families,
                   "write the parastichy tables to FILE.csv or FILE.json "
                   "(standard output when no file)")
        ->expected(0, 1)
        ->type_name("[FILE]");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Info{app.help()};
    } catch (const CLI::CallForVersion&) {
        return Info{std::string(kVersion) + "\n"};
    } catch (const CLI::ParseError& e) {
        throw UsageError(e.what());
    }

    if (app.count("--scene")) {
        if (o.scenePath.empty()) throw UsageError("--scene: the file name is empty");
        if (o.scenePath == "-")
            throw UsageError(std::string("--scene: ") + SceneFile::kDashRefused);
        const SceneFile::Result read = SceneFile::read(o.scenePath);
        if (!read.scene) throw SceneError("--scene: " + read.error);
        o.scene = *read.scene;
        // A saved pattern is shown as it was and grows on at its own speed, 0
        // included. Regrown, a frozen scene (speed 0) would never fill its
        // ring: it is grown at the default speed instead.
        if (!o.scene.growth && o.scene.growthSpeed < 0.001)
            o.scene.growthSpeed = Scene{}.growthSpeed;
        o.regrown = true;
        const Vec<double, 3> d = o.scene.eye - o.scene.centre;
        o.distance = std::sqrt(dot(d, d));
    }
    Scene& scene = o.scene;
    if (!points.empty()) scene.pointCount = intIn("--points", points, 50, 99999);
    if (plane || sphere) scene.sphere = !plane;
    if (!density.empty()) {
        const std::string d = lower(density);
        if (d == "uniform")
            scene.density = Scene::Density::Uniform;
        else if (d == "natural")
            scene.density = Scene::Density::Natural;
        else if (d == "slow")
            scene.density = Scene::Density::Slow;
        else
            bad("--density", density, "uniform, natural or slow");
    }
    if (!spirals.empty()) {
        const std::string s = lower(spirals);
        if (s != "adaptive" && s != "fixed") bad("--spirals", spirals, "adaptive or fixed");
        scene.adaptive = s == "adaptive";
    }
    if ((!lineFamilies.empty() || !polygonFamily.empty()) && scene.adaptive)
        throw UsageError("--line-families and --polygon-family need --spirals fixed");
    if (!lineFamilies.empty()) {
        scene.lineSpiralMask = 0;
        for (const std::string& step : split(lineFamilies, ','))
            scene.lineSpiralMask |= 1u << spiralBit("--line-families", step);
    }
    if (!polygonFamily.empty())
        scene.polygonSpiralMask = 1u << spiralBit("--polygon-family", polygonFamily);
    if (app.count("--show")) {
        scene.pointStyle.shown = scene.lineStyle.shown = scene.polygonStyle.shown = false;
        for (const std::string& what : split(show, ',')) {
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
    if (!pointColour.empty())
        colourChoice("--point-colour", pointColour, false, false, scene.pointStyle);
    if (!lineColour.empty())
        colourChoice("--line-colour", lineColour, true, false, scene.lineStyle);
    if (!polygonColour.empty())
        colourChoice("--polygon-colour", polygonColour, true, true, scene.polygonStyle);
    if (!background.empty() && !parseHex(background, scene.background))
        bad("--background", background, "#rrggbb");
    if (noLighting) scene.lighting = false;
    if (flatLines) scene.flatLines = true;
    if (flatPolygons) scene.flatPolygons = true;
    if (!period.empty()) {
        // The period given is the first frame's: a scene's drift is dropped.
        if (!parseDouble(period, scene.period)) bad("--period", period, "a number");
        scene.currentPeriod.reset();
    }
    if (!pointSize.empty()) scene.pointSize = intIn("--point-size", pointSize, 1, 64);
    if (!lineWidth.empty()) scene.lineWidth = intIn("--line-width", lineWidth, 1, 64);
    if (!frames.empty()) o.frames = intIn("--frames", frames, 1, 10000000);
    if (!speed.empty() && (!parseDouble(speed, scene.growthSpeed) || scene.growthSpeed < 0.001 ||
                           scene.growthSpeed > 1.0))
        bad("--speed", speed, "a number from 0.001 to 1");
    if (!orbit.empty()) {
        const auto parts = split(orbit, ',');
        double h = 0.0, p = 0.0;
        if (parts.size() != 2 || !parseDouble(parts[0], h) || !parseDouble(parts[1], p) ||
            p < -90.0 || p > 90.0)
            bad("--orbit", orbit, "HEADING,PITCH in degrees, pitch from -90 to 90");
        o.orbit = Vec<double, 2>(h, p);
    }
    if (!distance.empty() &&
        (!parseDouble(distance, o.distance) || o.distance < 0.1 || o.distance > 100.0))
        bad("--distance", distance, "a number from 0.1 to 100");
    // The eye: at the orbit's heading and pitch, looking at the centre from
    // the distance; else a scene's eye moved along its line to the centre;
    // else the start-up eye, straight above the centre.
    if (o.orbit) {
        const Vec<double, 3> hpr((*o.orbit)[0] * kRadiansPerDegree,
                                 (*o.orbit)[1] * kRadiansPerDegree, 0.0);
        scene.eye = scene.centre - hprDirection(hpr) * o.distance;
    } else if (!distance.empty() && app.count("--scene")) {
        const Vec<double, 3> d = scene.eye - scene.centre;
        scene.eye = scene.centre + d * (o.distance / std::sqrt(dot(d, d)));
    } else if (!distance.empty()) {
        scene.eye = scene.centre + Vec<double, 3>(0.0, 0.0, o.distance);
    }
    if (!size.empty()) {
        const auto parts = split(lower(size), 'x');
        long long w = 0, h = 0;
        if (parts.size() != 2 || !parseInt(parts[0], w) || !parseInt(parts[1], h) || w < 1 ||
            h < 1 || w > kMaxSide || h > kMaxSide)
            bad("--size", size, "WxH, each side from 1 to 8192 pixels");
        o.width = static_cast<int>(w);
        o.height = static_cast<int>(h);
    }
    if (!samples.empty()) {
        o.samples = intIn("--samples", samples, 1, 64);
        if (o.samples != 1 && o.samples != 4) bad("--samples", samples, "1 (none) or 4");
        if (o.samples == 1) o.samples = 0;
    }
    // Four samples of colour and depth per pixel: above 4096 x 4096 pixels
    // that is gigabytes of off-screen memory.
    if (o.samples > 0 && std::int64_t(o.width) * o.height > std::int64_t(4096) * 4096)
        throw UsageError("--samples: 4 needs a picture of at most 4096x4096 pixels (--size " +
                         std::to_string(o.width) + "x" + std::to_string(o.height) + ")");
    if (app.count("--families")) {
        o.familiesPath = families;
        const std::string ext = extensionOf(families);
        if (!families.empty() && ext != "csv" && ext != "json")
            bad("--families", families, "FILE.csv or FILE.json, or no file for standard output");
    }
    if (outputOption->count() > 0 && o.output.empty())
        throw UsageError("-o: the file name is empty: give -o FILE.png or -o FILE.svg");
    if (!o.output.empty()) {
        const std::string ext = extensionOf(o.output);
        if (ext != "png" && ext != "svg") bad("-o", o.output, "FILE.png or FILE.svg");
    }
    if (o.output.empty() && !o.familiesPath)
        throw UsageError("nothing to write: give -o FILE.png, -o FILE.svg or --families");
    return std::nullopt;
}
