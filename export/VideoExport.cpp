/*
 * Renders and encodes a video frame by frame. Each step grows the scene one frame, sets the
 * sweep's angle, turns the camera, draws, reads back and encodes. The initializers run in the
 * header's member order, so gl_ exists before backgroundBytes draws into it for the writer.
 */
#include "export/VideoExport.h"

#include <GL/gl.h>

#include <array>
#include <chrono>
#include <cmath>

#include "view/Angles.h"
#include "writers/AtomicFile.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The background as the clear writes it into the context's 8-bit channels
// (the driver rounds its own way): a frame with nothing in it, read back.
std::array<std::uint8_t, 3> backgroundBytes(StillFrame& still, const OffscreenGL& gl) {
    // An empty draw read back at one pixel gives the background exactly as stored, so a GIF's
    // exact palette colour matches the frames' bytes.
    still.draw(gl.width(), gl.height(), [] {});
    const OffscreenGL::Rgb p = gl.pixel(0, 0);
    return {std::uint8_t(p.r), std::uint8_t(p.g), std::uint8_t(p.b)};
}

}  // namespace

ExportOptions VideoExport::firstFrame(const ExportOptions& options) {
    ExportOptions first = options;
    first.frames = 1;
    return first;
}

VideoExport::VideoExport(const ExportOptions& options, AtomicFile& file)
    : settings_(*options.video),
      file_(file),
      scene_(firstFrame(options)),
      width_(options.width),
      height_(options.height),
      gl_(options.width, options.height, options.samples),
      still_(scene_.background(), scene_.view()),
      writer_({file.stream(), file.writingPath(), file.path()}, settings_, options.width,
              options.height, backgroundBytes(still_, gl_).data()),
      firstDegrees_(scene_.surface().points.divergence().degrees()) {}

Coord VideoExport::orbit(const Coord& first, double degrees) {
    const double a = degrees * kRadiansPerDegree;
    const double c = std::cos(a), s = std::sin(a);
    Coord turned = first;
    turned.pos[0] = c * first.pos[0] - s * first.pos[1];
    turned.pos[1] = s * first.pos[0] + c * first.pos[1];
    turned.hpr[0] = first.hpr[0] + a;
    return turned;
}

void VideoExport::step() {
    if (done()) return;
    // The first step draws the scene as built with one frame of growth, so step i draws the growth
    // of --frames i.
    if (done_ > 0) scene_.advance();
    // The angle of a sweep, evenly from the first frame's to the last's.
    if (settings_.divergenceTo && done_ > 0) {
        // t runs 0 to 1 across the frames: with 5 frames, first angle 137.5 and target 140, the
        // third frame (done_ 2) gets t 0.5 and 138.75; the last frame takes the target itself.
        const double t = settings_.frames > 1 ? double(done_) / (settings_.frames - 1) : 1.0;
        const double to = *settings_.divergenceTo;
        scene_.setDivergence(
            done_ + 1 >= settings_.frames ? to : firstDegrees_ + (to - firstDegrees_) * t);
    }
    const Clock::time_point start = Clock::now();
    // done_ still counts the frames before this one: at 30 fps and 30 degrees a second the
    // sixteenth frame turns 15 degrees.
    still_.setView(orbit(scene_.view(), settings_.orbitSpeed * done_ / settings_.rate()));
    still_.draw(width_, height_, [&] { scene_.surface().drawPrimitives(); });
    glFinish();  // the drawing's own time, apart from the read-back's
    const Clock::time_point drawn = Clock::now();
    rgba_ = gl_.readPixels();  // waits for the drawing to finish
    render_ += std::chrono::duration<double>(drawn - start).count();
    readBack_ += since(drawn);
    writer_.write(rgba_.data());
    ++done_;
}

void VideoExport::finish() {
    finishEncoding();
    file_.commit();
}

void VideoExport::finishEncoding() {
    writer_.finish();
}

VideoExport::Times VideoExport::times() const {
    return {render_, readBack_, writer_.times().convert, writer_.times().encode};
}
