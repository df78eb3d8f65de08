// The whole program without its entry point: every component, created in
// the order the members are declared (and so destroyed in reverse), with all
// connections made by the constructor. Tests and benchmarks build it too.
#pragma once

#include <FL/Fl_Window.H>

#include <functional>
#include <string>

#include "app/AnalysisFeed.h"
#include "app/SceneFiles.h"
#include "app/WindowPlace.h"
#include "phyllotaxis/FibSurface.h"
#include "render/Channel.h"
#include "render/ClearBuffers.h"
#include "render/FltkAdaptor.h"
#include "render/FrameClock.h"
#include "ui/ControlPalette.h"
#include "view/Cam3d.h"
#include "view/DragBox.h"
#include "view/FreeFly.h"
#include "view/FreeFlyInput.h"
#include "view/MouseMUX.h"
#include "view/SyncView.h"
#include "view/SyncViewMUX.h"
#include "view/TrackView.h"

class Quillow {
  public:
    // Asks nothing of the toolkit beyond building the windows: the visual is
    // chosen by the caller first (see chooseVisual()). `beforeWindows`, when
    // given, is called with the palette once its connections are made and
    // before the windows are built (which sends the initial point count), so
    // an observer connected there sees every emission of the start-up.
    explicit Quillow(const std::function<void(ControlPalette&)>& beforeWindows = {});
    Quillow(const Quillow&) = delete;
    Quillow& operator=(const Quillow&) = delete;

    // Shows the main window, then the palette, opens the scene file
    // `scenePath` when one is given (a failure is told in a dialog and on
    // standard error), waits once for events and runs the frame loop until
    // the main window is closed. Returns 0.
    int run(const std::string& scenePath = "");

    // Shows the main window (where the last run left it), then the palette
    // beside it where the screen has room (no window manager need be there
    // to place them).
    void showWindows();

    // One pass of the frame loop; false once the main window is closed.
    bool loopOnce();

    // The OpenGL visual for every GL window: double-buffered RGBA with depth.
    static void chooseVisual();

    // Components in order of construction; the constructor's initialisers
    // rely on it.
    FibSurface surface;
    ControlPalette palette;
    ClearBuffers clearBuffers;
    Fl_Window* mainWindow;  // non-owning; the toolkit keeps the windows
    FltkAdaptor* glView;
    Channel channel;
    Cam3d camera;
    FrameClock clock;
    SyncView syncView;
    SyncViewMUX syncViewMUX;
    FreeFly freeFly;
    FreeFlyInput freeFlyInput;
    MouseMUX mouseMUX;
    DragBox dragBox;
    TrackView trackView;
    SceneFiles sceneFiles;      // the file menu's commands
    WindowPlace windowPlace;    // the main window's place, kept across runs
    AnalysisFeed analysisFeed;  // the "Análisis" window's chart, kept up with the pattern

  private:
    // The palette's connections, then the windows.
    Fl_Window* buildFront(const std::function<void(ControlPalette&)>& beforeWindows);
};
