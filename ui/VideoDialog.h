// What a video of the growth is asked with, before its file's name: its
// length in seconds, its frames a second, its size in pixels (the view's,
// offered) and the camera's orbit about the pattern's axis. Modal and in
// the user's language; a replaceable function, as the file dialogs are, so
// that tests can answer it.
#pragma once

#include <optional>

class VideoDialog {
  public:
    struct Request {
        double seconds = 10.0;
        int fps = 30;
        int width = 0, height = 0;  // pixels
        double orbitSpeed = 0.0;    // degrees a second, positive anticlockwise
    };
    // offered: the values shown first. Nothing when the user cancels.
    using Ask = std::optional<Request> (*)(const Request& offered);
    static Ask ask;

    // The fields' ranges, which the export checks again.
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr int kMaxFps = 120;
    static constexpr int kMaxSide = 8192;
    static constexpr double kMaxOrbitSpeed = 3600.0;
};
