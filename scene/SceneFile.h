// The .quillow file: JSON with a format name and version, the pattern, the
// drawing, the colour period and the camera, keys always in the same order
// and indented so that two scenes diff well. Reading is strict: the first
// problem (not JSON, another format, a newer major version, a value of the
// wrong type or outside what the palette offers) makes the whole file fail
// with one line naming it; unknown keys are ignored and a missing key keeps
// the start-up value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scene/Scene.h"

class SceneFile {
  public:
    static constexpr const char* kFormat = "quillow-scene";
    static constexpr int kMajor = 1;  // a reader takes every minor version of its major
    static constexpr int kMinor = 0;
    static constexpr std::size_t kMaxBytes = 1 << 20;  // far above any real scene
    // A lone "-" names standard input to most tools; a scene is read from a
    // file only, so both programs refuse it, with these words.
    static constexpr const char* kDashRefused =
        "'-': scenes are read from files, not from standard input; ./- names a file called -";

    // A scene, or why there is none: "NAME: problem", one line.
    struct Result {
        std::optional<Scene> scene;
        std::string error;
    };

    // Pure: no file, no global state; `name` is only used in the message.
    static Result parse(std::string_view bytes, const std::string& name);
    // Reads the file at `path` (an unreadable file is a failure too).
    static Result read(const std::string& path);

    // The file's text, ending with a newline.
    static std::string text(const Scene& scene);
    // Writes the whole file or nothing (the target is untouched on failure).
    // Throws AtomicFile::Error, whose message names the path and the cause.
    static void write(const std::string& path, const Scene& scene);
};
