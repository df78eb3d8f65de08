// A video export drawn on a thread of its own, so that the viewer's window
// keeps answering however long a frame takes: the thread makes its own
// off-screen GL context (a context is current on one thread only, so the
// view's stays untouched on the toolkit's thread), draws and encodes every
// frame in turn with the export's VideoExport, and stops between two frames
// when cancelled. It never commits the file: its owner does, once the job
// has ended well and was not cancelled. The toolkit's thread asks how far
// it has come; nothing else is shared.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "export/ExportOptions.h"

class AtomicFile;

class VideoJob {
  public:
    enum class Outcome { Running, Encoded, Cancelled, NoContext, Failed };

    // options.video must be set; file outlives the job. Starts at once.
    VideoJob(const ExportOptions& options, AtomicFile& file);
    // Cancels a job still running and waits for it.
    ~VideoJob();
    VideoJob(const VideoJob&) = delete;
    VideoJob& operator=(const VideoJob&) = delete;

    int frames() const { return frames_; }
    int framesDone() const { return done_.load(); }
    // Running until the thread is done with the file and its context.
    Outcome outcome() const { return outcome_.load(); }
    void cancel() { cancelled_ = true; }
    // Once ended: the thread's reason for NoContext or Failed (English, as
    // the export's code words it).
    const std::string& error() const { return error_; }

  private:
    void run(ExportOptions options, AtomicFile& file);

    const int frames_;
    std::atomic<int> done_{0};
    std::atomic<bool> cancelled_{false};
    std::atomic<Outcome> outcome_{Outcome::Running};
    std::string error_;  // written before outcome_ leaves Running
    std::thread thread_;
};
