// How far a video export has come: a small modal window with a progress bar
// ("37 / 300") and "Cancelar". The caller runs the toolkit's loop while the
// work goes on and asks whether the user cancelled; closing the window (or
// Escape) cancels too. The window goes when the object does.
#pragma once

#include <memory>
#include <string>

class Fl_Double_Window;
class Fl_Progress;
class Fl_Widget;

class VideoProgress {
  public:
    // message: the line above the bar; frames: the bar's end.
    VideoProgress(const std::string& message, int frames);
    ~VideoProgress();
    VideoProgress(const VideoProgress&) = delete;
    VideoProgress& operator=(const VideoProgress&) = delete;

    void show(int framesDone);
    bool cancelled() const { return cancelled_; }

  private:
    static void onCancel(Fl_Widget*, void* self);

    std::unique_ptr<Fl_Double_Window> window_;
    Fl_Progress* bar_;
    std::string message_, label_;
    int frames_, shown_ = -1;
    bool cancelled_ = false;
};
