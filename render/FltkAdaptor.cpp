#include "render/FltkAdaptor.h"

#include <FL/Fl.H>

#include "render/StillFrame.h"

FltkAdaptor::FltkAdaptor(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label) {
    mode(kMode);
}

// The signals are members, so they are destroyed (and every connection
// dropped) before the toolkit window base is torn down.
FltkAdaptor::~FltkAdaptor() = default;

void FltkAdaptor::draw() {
    StillFrame::begin(pixel_w(), pixel_h());
    pixelScale.emit(pixels_per_unit());
    drawFrame.emit();
}

int FltkAdaptor::handle(int event) {
    switch (event) {
        case FL_PUSH:
        case FL_RELEASE: {
            const int button = Fl::event_key() - FL_Button;
            if (button >= 1 && button <= 3)
                mouseEvent.emit(button, event == FL_PUSH, Fl::event_x(), Fl::event_y());
            return 1;
        }
        case FL_DRAG:
        case FL_MOVE:
            mouseEvent.emit(0, false, Fl::event_x(), Fl::event_y());
            return 1;
        case FL_ENTER:
            // The toolkit turns the first motion over the view into an enter
            // (and only later ones into moves): it is where the pointer is.
            mouseEvent.emit(0, false, Fl::event_x(), Fl::event_y());
            return Fl_Gl_Window::handle(event);
        default:
            return Fl_Gl_Window::handle(event);
    }
}
