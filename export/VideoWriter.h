// Frames in, a video file out, through FFmpeg's libraries: H.264 in MP4,
// VP9 in WebM, GIF, APNG. Each frame is encoded as it comes, so memory does
// not grow with the video's length. The FFmpeg types stay in the .cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "export/VideoSettings.h"

class VideoWriter {
  public:
    // What went wrong, in one line naming the file.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct Target {
        std::FILE* out;    // written from its start; an MP4 seeks in it
        std::string path;  // the file `out` writes: MP4's index is moved to
                           // the front by reading it back
        std::string name;  // the file as the user named it, for messages
    };

    // background: the one colour a GIF keeps exact (red, green, blue bytes as
    // the clear colour gives them). Throws Error.
    VideoWriter(const Target& target, const VideoSettings& settings, int width, int height,
                const std::uint8_t background[3]);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // One frame of width x height RGBA bytes, rows bottom to top (as GL
    // reads them). Throws Error.
    void write(const std::uint8_t* rgba);
    // The frames held by the encoder, then the container's end. Throws Error.
    void finish();

    // Seconds (wall clock) each stage has taken so far, for the benchmarks.
    struct Times {
        double convert = 0.0, encode = 0.0;
    };
    const Times& times() const { return times_; }

  private:
    struct Codec;
    std::unique_ptr<Codec> codec_;
    Times times_;
};
