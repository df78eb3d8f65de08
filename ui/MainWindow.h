// The main window: a plain toolkit window that also takes files dropped on
// it (the toolkit's drag and drop of a file list, on X11 and on Windows).
#pragma once

#include <FL/Fl_Window.H>

#include "ui/DropTarget.h"

class MainWindow : public Fl_Window {
  public:
    MainWindow(int w, int h, const char* title) : Fl_Window(w, h, title) {}

    int handle(int event) override;

    DropTarget drops;  // its `dropped` hears of the files
};
