// What quillow-export was asked for, read from its command line. Every value
// is checked here; a bad one raises UsageError with a one-line message that
// names the option and what it allows.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "phyllotaxis/GrowthState.h"
#include "view/Vec.h"

struct ExportOptions {
    // A colour choice as the palette offers them.
    struct Colour {
        enum class Kind { Fixed, Flow, Marker } kind = Kind::Fixed;
        Vec<float, 3> rgb;  // 0..1, for Fixed
    };
    enum class Density { Uniform, Natural, Slow };

    struct UsageError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // A scene file (--scene) that cannot be read or holds a bad value: its
    // keys are described in the viewer's manual page, not in --help.
    struct SceneError : UsageError {
        using UsageError::UsageError;
    };
    // --help or --version: the text to print, and nothing else to do.
    struct Info {
        std::string text;
    };

    // Throws UsageError; returns Info for --help and --version.
    static std::optional<Info> parse(int argc, const char* const* argv, ExportOptions& out);
    // The tool's whole command-line step: --help and --version print to
    // `info`, a refusal prints one line to `errors` (the user's own text
    // inside it escaped, so that it stays one line). Returns the exit status
    // when the tool is done (0 after --help or --version, 2 after a refusal),
    // nothing when there is work to do.
    static std::optional<int> read(int argc, const char* const* argv, ExportOptions& out,
                                   std::FILE* info, std::FILE* errors);

    // A scene file (--scene) gives the starting values; every other option
    // given overrides its value.
    std::string scenePath;

    // The pattern.
    int points = 4181;
    bool sphere = true;
    Density density = Density::Uniform;
    bool adaptive = true;
    std::uint32_t lineSpiralMask = 896;     // bit b: step F(b + 2); 34, 55, 89
    std::uint32_t polygonSpiralMask = 256;  // 55
    bool showPoints = true, showLines = true, showPolygons = true;
    Colour pointColour{Colour::Kind::Fixed, {1.0f, 0.0f, 0.0f}};
    Colour lineColour{Colour::Kind::Fixed, {0.0f, 0.0f, 0.0f}};
    Colour polygonColour{Colour::Kind::Flow, {1.0f, 1.0f, 1.0f}};
    Vec<float, 3> background{0.5f, 0.7f, 0.9f};
    bool lighting = true;
    bool flatLines = false, flatPolygons = false;
    double period = 0.618;
    double periodStep = 0.000001;  // per frame while growing
    double pointFlowOffset = 0.0, lineFlowOffset = 0.5, polygonFlowOffset = 0.0;
    int pointSize = 3;  // pixels
    int lineWidth = 1;  // pixels
    // Growth: frames from an empty ring (or a scene's saved pattern), or
    // (none) until the ring is full (a saved pattern: its first frame).
    std::optional<int> frames;
    double speed = 0.1;
    // A scene's saved pattern: grown on from it instead of from an empty ring.
    std::optional<GrowthState> growth;
    // Regrown from an emptied ring, as the viewer regrows an opened scene
    // (false: from the viewer's start-up, two updates before the first frame).
    bool regrown = false;
    // The view: the start-up view unless an orbit or a scene's eye is given.
    std::optional<Vec<double, 2>> orbit;  // heading, pitch in degrees, around the centre
    double distance = 3.0;
    Vec<double, 3> centre;              // the point looked at
    std::optional<Vec<double, 3>> eye;  // a scene's eye; --orbit and --distance move it
    // Output.
    int width = 1128, height = 666;
    int samples = 0;
    std::string output;                       // .png or .svg; empty: none
    std::optional<std::string> familiesPath;  // set: families wanted; empty: stdout
};
