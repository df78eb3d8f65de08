// What quillow-export was asked for, read from its command line. Every value
// is checked here; a bad one raises UsageError with a one-line message that
// names the option and what it allows.
#pragma once

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "export/Progress.h"
#include "export/VideoSettings.h"
#include "scene/Scene.h"
#include "view/Vec.h"

struct ExportOptions {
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
    // Every setting and the camera: the defaults, else the scene file's, with
    // the options given over them. The eye is where --orbit and --distance
    // put it. A scene regrown from nothing (no saved growth) whose speed is
    // below --speed's range grows at the default speed: frozen, it would
    // never fill its ring.
    Scene scene;

    // Growth: frames from an empty ring (or a scene's saved pattern), or
    // (none) until the ring is full (a saved pattern: its first frame).
    std::optional<int> frames;
    // Regrown from an emptied ring, as the viewer regrows an opened scene
    // (false: from the viewer's start-up, two updates before the first frame).
    bool regrown = false;
    // The view as asked: an orbit around the centre, and the distance from it
    // (a scene's own distance unless --distance is given).
    std::optional<Vec<double, 2>> orbit;  // heading, pitch in degrees
    double distance = 3.0;
    // Output.
    int width = 1128, height = 666;
    int samples = 0;
    std::string output;                       // .png, .svg or a video's; empty: none
    std::optional<std::string> familiesPath;  // set: families wanted; empty: stdout
    std::optional<std::string> chartPath;     // the parastichy chart, FILE.svg, at --size
    // A video (-o FILE.mp4, .webm, .gif, .apng): its settings; none for a
    // picture. Its frame i is the picture that `--frames i` draws.
    std::optional<VideoSettings> video;
    // How far the work has come, on standard error (--progress).
    Progress::Mode progress = Progress::Mode::Auto;
};
