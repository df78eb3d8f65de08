#include "ui/DropTarget.h"

#include <FL/Fl.H>

#include "ui/DroppedFiles.h"

DropTarget::~DropTarget() {
    Fl::remove_timeout(handOn, this);
}

bool DropTarget::isDragAndDrop(int event) {
    return event == FL_DND_ENTER || event == FL_DND_DRAG || event == FL_DND_LEAVE ||
           event == FL_DND_RELEASE || event == FL_PASTE;
}

int DropTarget::handle(Fl_Widget& window, int event) {
    switch (event) {
        case FL_DND_ENTER:
        case FL_DND_DRAG:
            // Whatever the toolkit made the widget under the pointer, the
            // drop is the window's: the paste of the file list comes to it.
            Fl::belowmouse(&window);
            return 1;
        case FL_DND_LEAVE:
        case FL_DND_RELEASE:
            return 1;
        case FL_PASTE: {
            const auto paths = DroppedFiles::paths(std::string(
                Fl::event_text() ? Fl::event_text() : "", std::size_t(Fl::event_length())));
            if (paths.empty() || !dropped) return 0;
            // The toolkit tells the drag's source that the drop is done
            // after this returns; dialogs wait for the next pass of the loop.
            pending_ = paths.front();
            Fl::remove_timeout(handOn, this);
            Fl::add_timeout(0.0, handOn, this);
            return 1;
        }
        default:
            return 0;
    }
}

void DropTarget::handOn(void* target) {
    auto& self = *static_cast<DropTarget*>(target);
    const std::string path = std::move(self.pending_);
    self.pending_.clear();
    if (self.dropped) self.dropped(path);
}
