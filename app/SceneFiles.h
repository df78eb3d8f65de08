// The file menu's work: scenes opened and saved (.quillow), the view's
// picture exported as PNG (the frame's own pixels) or SVG (the export tool's
// recorder and writer), and a video of the growth from the scene in play
// (the export tool's video code, drawn off screen). A failure is told in a
// dialog and changes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/RecentScenes.h"
#include "scene/Scene.h"
#include "scene/SceneModel.h"
#include "sigslot/sigslot.h"
#include "ui/VideoDialog.h"

class ClearBuffers;
class ControlPalette;
class FibSurface;
class FltkAdaptor;
class SmallOSD;
class SyncView;
class TrackView;

class SceneFiles : public sigslot::has_slots<sigslot::multi_threaded_local> {
  public:
    SceneFiles(ControlPalette& palette, FibSurface& surface, ClearBuffers& clearBuffers,
               SmallOSD& overlay, SyncView& syncView, TrackView& trackView, FltkAdaptor& view);

    // Menu commands (slots): they ask for names through FileDialogs.
    void open();
    void save();  // the open scene's file, or as save-as when there is none
    void saveAs();
    void exportImage();
    void exportChart();  // "Exportar gráfico..." in the "Análisis" window
    // Asks the video's settings (VideoDialog), then its name; where this
    // build writes no videos, says so.
    void exportVideo();
    // Slot on the palette's openRecentRequested: the recent scene at `index`;
    // a file that is gone is told and dropped from the list.
    void openRecent(int index);
    // Slot on the main window's fileDropped: opens it as Abrir... would.
    void openDropped(std::string path);

    // The work behind them, without dialogs. Each returns "" on success, or
    // the message to show (and then has changed nothing).
    std::string openFile(const std::string& path);
    std::string saveFile(const std::string& path);
    std::string exportImageTo(const std::string& path);  // .png or .svg
    // The parastichy chart of the pattern as it stands, .svg or .png.
    std::string exportChartTo(const std::string& path) const;
    static constexpr int kChartWidth = 960, kChartHeight = 600;  // the chart file's pixels
    // .mp4, .webm, .gif or .apng, frame 1 the next frame the view would
    // show; the toolkit's events go on meanwhile behind a modal progress
    // window, whose "Cancelar" leaves no file and says so.
    std::string exportVideoTo(const std::string& path, const VideoDialog::Request& request);
    // What the user is told after a GIF was written at `fps` frames a
    // second: a GIF shows each frame whole hundredths of a second, so 30
    // plays as 33.33; empty where the rate is kept (25, 50).
    static std::string gifRateNote(int fps);

    // The program's settings and camera now. Needs nothing drawn.
    Scene currentScene() const;
    // Applies a scene to the model (its growth, drifted period and camera
    // included) and shows it in the palette: the next frame is the one the
    // saving program would have drawn next. The view must have been shown
    // (the sizes need the renderer's ranges).
    void apply(const Scene& scene);

    // The open scene's file; empty until one is opened or saved.
    const std::string& path() const { return path_; }

    // A scene file is in play and a setting or the camera has changed since
    // it was opened or saved.
    bool modified() const;
    // True when the scene may be left behind: nothing unsaved, or the user
    // saved it or chose not to; false when they cancel or saving failed.
    bool mayLeave();
    // Slot on the palette's queryLeave.
    void queryLeave(bool& leave);
    // The main window's title: the scene's name (marked while modified)
    // before the program's own. refreshTitle() shows it when it changed.
    std::string title() const;
    void refreshTitle();

    // Slot on the view's drawFrame, after everything else is drawn: keeps
    // the frame's pixels when a PNG export asked for them.
    void frameDrawn();

  private:
    // The running program's model as scenes see it.
    SceneModel model() const;
    // The name an export offers: the open scene's own with `ending` in place
    // of .quillow (girasol.png), or `unnamed` while no scene file is open.
    std::string nameAfterScene(const std::string& unnamed, const std::string& ending) const;
    // Asks for a name to save under; gives it the first of `extensions`
    // unless it ends in one; refuses a folder that does not exist; asks
    // before replacing a file. Empty when the user gives up.
    std::string askName(const char* title, const std::string& filter, const std::string& name,
                        const std::vector<std::string>& extensions);
    // Where the file dialogs start.
    std::string startFolder() const;
    // The folder of a file the user chose: where the next dialog starts, in
    // this run and the next.
    void chose(const std::string& folder);
    static std::string scenesFilter();  // the dialogs' filter for scenes
    // The file at `path` is now the scene in play: remembered as recent.
    void inPlay(const std::string& path, const Scene& scene);
    std::string exportPng(const std::string& path);
    std::string exportSvg(const std::string& path) const;

    ControlPalette& palette_;
    FibSurface& surface_;
    ClearBuffers& clearBuffers_;
    SmallOSD& overlay_;
    SyncView& syncView_;
    TrackView& trackView_;
    FltkAdaptor& view_;
    std::string path_;
    std::string lastFolder_;  // of the last file chosen, kept in the settings
    Scene inFile_;            // what path_ holds, as last opened or saved
    // The trackball keeps its pitch short of vertical and moves an eye that a
    // file placed on the pole (the default eye) by a few hundred-thousandths
    // in the frame after opening: inFile_ takes the view as that frame left it.
    bool settleView_ = false;
    RecentScenes recent_;
    std::string shownTitle_;
    // What the last video was asked with (its size follows the view).
    VideoDialog::Request lastVideo_;
    bool grabFrame_ = false;
    std::vector<std::uint8_t> grabbed_;         // RGB, rows top to bottom
    int grabbedWidth_ = 0, grabbedHeight_ = 0;  // its size in pixels (the view's at its scale)
};
