/*
 * Builds the progress window in the constructor and shows it at once. show() updates the bar and
 * its label only when the frame count changes. The Cancel button and the window's own callback
 * both set the flag that cancelled() reports.
 */
#include "ui/VideoProgress.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Progress.H>

#include <algorithm>

#include "i18n/Translation.h"
#include "ui/PaletteColours.h"

VideoProgress::VideoProgress(const std::string& message, int frames)
    : window_(std::make_unique<Fl_Double_Window>(400, 120, tr("Exportando vídeo"))),
      message_(message),
      frames_(std::max(frames, 1)) {
    window_->set_modal();
    window_->color(paletteColours::panelGrey);
    // The box keeps only this pointer, so the text is held in message_ for as long as the window
    // exists.
    auto* text = new Fl_Box(15, 10, 370, 30, message_.c_str());
    text->labelsize(13);
    text->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    bar_ = new Fl_Progress(15, 45, 370, 24);
    bar_->minimum(0.0f);
    bar_->maximum(float(frames_));
    // A strong blue that no other part of the window has: the bar's length
    // is read from the screen by the end-to-end tests.
    bar_->selection_color(fl_rgb_color(0, 70, 200));
    bar_->color(FL_WHITE);
    bar_->labelsize(13);
    auto* cancel = new Fl_Button(290, 82, 95, 26, tr("Cancelar"));
    cancel->labelsize(13);
    cancel->callback(onCancel, this);
    window_->callback(onCancel, this);  // the close box and Escape
    window_->end();
    // shown_ starts at -1, so this first call always sets the label to "0 / frames".
    show(0);
    window_->show();
}

VideoProgress::~VideoProgress() {
    window_->hide();
}

void VideoProgress::show(int framesDone) {
    if (framesDone == shown_) return;
    shown_ = framesDone;
    label_ = std::to_string(framesDone) + " / " + std::to_string(frames_);
    bar_->value(float(framesDone));
    // The bar keeps only the pointer, so the string lives in label_ until the next change.
    bar_->label(label_.c_str());
}

void VideoProgress::onCancel(Fl_Widget*, void* self) {
    static_cast<VideoProgress*>(self)->cancelled_ = true;
}
