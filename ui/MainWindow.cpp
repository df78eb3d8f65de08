#include "ui/MainWindow.h"

#include <FL/Fl.H>

#include "ui/DroppedFiles.h"

// Drags are accepted wherever no child takes them; the drop then arrives as
// a paste of the file list.
int MainWindow::handle(int event) {
    if (const int used = Fl_Window::handle(event)) return used;
    switch (event) {
        case FL_DND_ENTER:
        case FL_DND_DRAG:
            // The children were offered the drag and refused it, but the
            // toolkit has made the one under the pointer the widget that
            // receives the drop: the window takes it instead.
            Fl::belowmouse(this);
            return 1;
        case FL_DND_LEAVE:
        case FL_DND_RELEASE:
            return 1;
        case FL_PASTE: {
            const auto paths = DroppedFiles::paths(std::string(
                Fl::event_text() ? Fl::event_text() : "", std::size_t(Fl::event_length())));
            if (paths.empty() || !dropped) return 0;
            dropped(paths.front());
            return 1;
        }
        default:
            return 0;
    }
}
