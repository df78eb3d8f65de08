// What a video export was asked for, beyond what a picture takes: the
// format (from the output's extension), the rate, the length, the camera's
// orbit and the encoder's settings. Every value has been checked by
// ExportOptions.
#pragma once

#include <optional>
#include <string>

struct VideoSettings {
    enum class Format { Mp4, Webm, Gif, Apng };

    // The format an output file's extension names (lower case, no dot).
    static std::optional<Format> formatOf(const std::string& extension);
    // "FILE.mp4, FILE.webm, FILE.gif or FILE.apng", for messages.
    static const char* const kFileNames;
    // "MP4", "WebM", "GIF", "APNG".
    static const char* name(Format format);

    Format format = Format::Mp4;
    // Frames a second as played: asked as a whole number (--fps). A GIF
    // shows each frame a whole number of centiseconds, so its rate is
    // 100 / gifDelay, which may differ from the one asked.
    int fps = 30;
    int gifDelay = 0;  // centiseconds a frame (GIF only)
    double rate() const { return format == Format::Gif ? 100.0 / gifDelay : fps; }
    // The rate asked (1 to kMaxFps, a GIF's to kMaxGifFps): fps, and a GIF's
    // delay the nearest whole centiseconds (2 cs or more).
    void setFps(int asked);
    // The frames `seconds` last at the rate played, rounded (0: less than
    // half a frame).
    double framesIn(double seconds) const;
    int frames = 300;         // frame i (1-based) is the picture `--frames i` draws
    double orbitSpeed = 0.0;  // degrees a second about the pattern's axis
    // The divergence angle at the last frame (degrees, valid), turned to
    // evenly from the scene's at the first; none: the angle stays.
    std::optional<double> divergenceTo;
    int plays = 0;     // GIF and APNG: times the video plays, 0 for ever
    int quality = 60;  // 0 (smallest) to 100 (best), MP4 and WebM

    static constexpr int kMaxFps = 120;
    static constexpr int kMaxGifFps = 50;  // 2 cs: browsers slow down shorter delays
    static constexpr double kDefaultSeconds = 10.0;
    static constexpr double kMaxSeconds = 86400.0;
};
