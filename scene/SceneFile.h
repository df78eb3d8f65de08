// The .quillow file: JSON with a format name and version, the pattern, the
// drawing, the colour period and the camera, keys always in the same order
// and indented so that two scenes diff well. Reading is strict: the first
// problem (not JSON, another format, a newer major version, a value of the
// wrong type or outside what the palette offers) makes the whole file fail
// with one line naming it (an empty or binary file, not a regular file
// included); unknown keys are ignored and a missing key keeps
// the start-up value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Scene.h"

class SceneFile {
  public:
    static constexpr const char* kFormat = "quillow-scene";
    static constexpr int kMajor = 1;  // a reader takes every minor version of its major
    // 1.1: the view as it is (period now, growth); 1.2: the divergence angle
    // (older files open at the golden angle).
    static constexpr int kMinor = 2;
    static constexpr std::size_t kMaxBytes = 1 << 20;  // far above any real scene
    // A lone "-" names standard input to most tools; a scene is read from a
    // file only, so both programs refuse it, with these words.
    static constexpr const char* kDashRefused =
        "'-': scenes are read from files, not from standard input; ./- names a file called -";

    // Why a file was refused, to be shown translated: `spanish` is the
    // message catalogue's key, in which each "%s" stands for the next of
    // `values` (a key, a value, a number read from the file).
    struct Reason {
        const char* spanish = nullptr;
        std::vector<std::string> values;
    };
    // A scene, or why there is none: `error` is "NAME: problem" in English,
    // one line; `reason` the problem alone.
    struct Result {
        std::optional<Scene> scene;
        std::string error;
        Reason reason;
    };

    // Pure: no file, no global state; `name` is only used in the message.
    static Result parse(std::string_view bytes, const std::string& name);
    // Reads the file at `path`. An unreadable file is a failure too, and so
    // is anything but a regular file (a folder, a FIFO, a device, a socket),
    // refused at once without waiting on it.
    static Result read(const std::string& path);
    // `text` with each "%s" replaced by the next of `values`.
    static std::string fill(std::string_view text, const std::vector<std::string>& values);

    // The file's text, ending with a newline.
    static std::string text(const Scene& scene);
    // Writes the whole file or nothing (the target is untouched on failure).
    // Throws AtomicFile::Error, whose message names the path and the cause.
    static void write(const std::string& path, const Scene& scene);
};
