#include "export/ExportScene.h"

#include <climits>

#include "scene/SceneModel.h"
#include "view/SyncView.h"
#include "view/TrackView.h"

namespace {

// The frame the trackball view settles on at its first step: the viewer's own
// navigator, without any drag.
Coord settledView(TrackView& track, const SyncView& sync) {
    Coord settled;
    struct Sink : sigslot::has_slots<sigslot::multi_threaded_local> {
        Coord* out;
        void take(const Coord& c) { *out = c; }
    } sink;
    sink.out = &settled;
    track.viewOut.connect(&sink, &Sink::take);
    track.step(sync.coord(), FrameRef{});
    return settled;
}

}  // namespace

ExportScene::ExportScene(const ExportOptions& o) {
    // The picture has no overlay, and no palette keeps the period's settings.
    Vec<float, 4> clearColour;
    bool overlay = false;
    TrackView track;
    SyncView sync;
    SceneModel model{surface_, clearColour, overlay, track, sync, 0.0, 0.0};
    model.apply(o.scene);
    background_ = Vec<float, 3>(clearColour[0], clearColour[1], clearColour[2]);

    if (o.scene.growth) {
        // A scene's saved pattern: the viewer's first frame after opening it
        // shows it grown by one update (none at speed 0).
        frame_ = surface_.prepareFrame(o.frames.value_or(1));
    } else if (o.frames) {
        frame_ = surface_.prepareFrame(*o.frames);
    } else {
        // The viewer's start-up runs two updates before its first frame (the
        // surface's construction and the initial point count); an opened
        // scene is regrown from its emptied ring with none. Then it grows
        // one update per frame. The picture is the first frame that shows
        // the ring full.
        if (!o.regrown) {
            surface_.update();
            surface_.update();
        }
        frame_ = surface_.prepareFrame(INT_MAX, true);
    }
    view_ = settledView(track, sync);
}

void ExportScene::advance() {
    surface_.period += surface_.periodStep;
    surface_.prepareFrame(1);
    ++frame_;
}
