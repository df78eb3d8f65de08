// What makes a window take files dropped on it (the toolkit's drag and drop
// of a file list, on X11 and on Windows): the drag is accepted, and the
// first file is handed on once the drop has finished. A window holds one
// and passes it the drag-and-drop events its children did not take.
#pragma once

#include <FL/Fl_Widget.H>

#include <functional>
#include <string>

class DropTarget {
  public:
    DropTarget() = default;
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;
    ~DropTarget();

    // FL_DND_ENTER, FL_DND_DRAG, FL_DND_LEAVE, FL_DND_RELEASE and FL_PASTE
    // for `window`: 1 when taken, 0 for any other event.
    int handle(Fl_Widget& window, int event);
    static bool isDragAndDrop(int event);

    // Called with the first file of a drop, as a UTF-8 path, from the event
    // loop after the drop has ended: the program that the file was dragged
    // from is told the drop is over before anything here asks or tells (a
    // scene that cannot be opened, the save question).
    std::function<void(const std::string&)> dropped;

  private:
    static void handOn(void* target);
    std::string pending_;  // the file dropped, until it is handed on
};
