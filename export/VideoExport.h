// A video of the pattern's growth, one frame at a time: frame i (from 1) is
// the picture `quillow-export --frames i` draws with the same options (the
// same growth, the same pixels before encoding), the camera turned about
// the pattern's axis by the orbit's speed times the frame's time. Drawn
// off-screen with the viewer's passes, encoded as it is drawn; the file is
// written whole or not at all. The command-line tool runs every step in a
// loop; the viewer runs one step between its events.
#pragma once

#include <vector>

#include "export/ExportOptions.h"
#include "export/ExportScene.h"
#include "export/VideoWriter.h"
#include "offscreen/OffscreenGL.h"
#include "render/StillFrame.h"
#include "view/Coord.h"

class AtomicFile;

class VideoExport {
  public:
    // options.video must be set. file: where the video goes, committed by
    // finish() (else removed by its owner). Makes its off-screen context
    // current on the calling thread, which then makes every call. Throws std::runtime_error where
    // no off-screen context can be made, VideoWriter::Error where the
    // encoder cannot start.
    VideoExport(const ExportOptions& options, AtomicFile& file);

    int frames() const { return settings_.frames; }
    int framesDone() const { return done_; }
    bool done() const { return done_ >= settings_.frames; }

    // Draws and encodes the next frame. Throws VideoWriter::Error.
    void step();
    // After the last step: the encoder's last frames and the container's
    // end, then the file made whole. Throws VideoWriter::Error and
    // AtomicFile::Error.
    void finish();
    // The same without making the file whole: for an owner that may still
    // throw the video away (the viewer's "Cancelar" comes from another
    // thread) and commits the file itself. Throws VideoWriter::Error.
    void finishEncoding();

    // `first` turned by `degrees` about the pattern's axis (world z through
    // the origin): position and heading together, as if the pattern had
    // turned the other way in front of a still camera.
    static Coord orbit(const Coord& first, double degrees);

    // Seconds each stage has taken so far (benchmarks).
    struct Times {
        double render = 0.0, readBack = 0.0, convert = 0.0, encode = 0.0;
    };
    Times times() const;

  private:
    static ExportOptions firstFrame(const ExportOptions& options);

    VideoSettings settings_;
    AtomicFile& file_;
    ExportScene scene_;
    int width_, height_;
    OffscreenGL gl_;
    StillFrame still_;
    VideoWriter writer_;
    std::vector<std::uint8_t> rgba_;
    int done_ = 0;
    double firstDegrees_;  // the divergence angle at the first frame
    double render_ = 0.0, readBack_ = 0.0;
};
