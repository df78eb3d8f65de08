#include "ui/MainWindow.h"

// Drags are accepted wherever no child takes them; the drop then arrives as
// a paste of the file list.
int MainWindow::handle(int event) {
    if (const int used = Fl_Window::handle(event)) return used;
    return drops.handle(*this, event);
}
