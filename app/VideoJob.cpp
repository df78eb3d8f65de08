// Only where videos are built in (QUILLOW_VIDEO, from the export library).
#if QUILLOW_VIDEO
#include "app/VideoJob.h"

#include <new>
#include <optional>
#include <stdexcept>

#include "export/VideoExport.h"
#include "offscreen/OffscreenGL.h"
#include "writers/AtomicFile.h"

VideoJob::VideoJob(const ExportOptions& options, AtomicFile& file)
    : frames_(options.video->frames) {
    // Before the thread: making a context sets an environment variable,
    // which another thread's reading of the environment must not meet.
    OffscreenGL::quietDriver();
    thread_ = std::thread(&VideoJob::run, this, options, std::ref(file));
}

VideoJob::~VideoJob() {
    cancel();
    if (thread_.joinable()) thread_.join();
}

void VideoJob::run(ExportOptions options, AtomicFile& file) {
    Outcome outcome = Outcome::Encoded;
    try {
        std::optional<VideoExport> video;
        try {
            video.emplace(options, file);
        } catch (const VideoWriter::Error&) {
            throw;
        } catch (const std::runtime_error& e) {
            error_ = e.what();
            outcome_ = Outcome::NoContext;
            return;
        }
        while (!video->done() && !cancelled_) {
            video->step();
            done_ = video->framesDone();
        }
        if (cancelled_)
            outcome = Outcome::Cancelled;
        else
            video->finishEncoding();
        // The context and the encoder go here, on this thread, before the
        // owner hears that the job is over.
    } catch (const VideoWriter::Error& e) {
        error_ = e.what();
        outcome = Outcome::Failed;
    } catch (const std::bad_alloc&) {
        error_ = "memory ran out";
        outcome = Outcome::Failed;
    }
    outcome_ = outcome;
}
#endif
