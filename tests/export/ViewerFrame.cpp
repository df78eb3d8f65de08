#include "tests/export/ViewerFrame.h"

#include "render/StillFrame.h"
#include "view/TrackView.h"

namespace {

struct ViewSink : sigslot::has_slots<sigslot::multi_threaded_local> {
    Coord view;
    void take(const Coord& c) { view = c; }
};

}  // namespace

ViewerFrame::ViewerFrame(const std::function<void(FibSurface&)>& settings, double speed, int frames,
                         const Vec<double, 3>& eye) {
    FibSurface& s = surface_;
    s.setGrowthSpeed(0.0);
    settings(s);
    shown_[0] = s.pointsVisible;
    shown_[1] = s.linesVisible;
    shown_[2] = s.polygonsVisible;
    s.setPointsVisible(false);
    s.setLinesVisible(false);
    s.setPolygonsVisible(false);
    s.restartGrowth();
    s.setGrowthSpeed(speed);

    // The frames before the wanted one, drawn with nothing to show, then the
    // wanted frame's own update: the first half of its draw().
    if (frames > 0) {
        for (frame_ = 1; frame_ < frames; ++frame_) s.draw();
    } else {
        // Find the first full frame on a copy of the cycle, then stop one short.
        FibSurface probe;
        probe.setGrowthSpeed(0.0);
        settings(probe);
        probe.setPointsVisible(false);
        probe.setLinesVisible(false);
        probe.setPolygonsVisible(false);
        probe.restartGrowth();
        probe.setGrowthSpeed(speed);
        probe.update();
        probe.update();
        int full = 0;
        while (probe.points.size() < probe.points.count()) {
            probe.draw();
            ++full;
        }
        s.update();
        s.update();
        for (frame_ = 1; frame_ < full; ++frame_) s.draw();
    }
    s.update();
    s.setPointsVisible(shown_[0]);
    s.setLinesVisible(shown_[1]);
    s.setPolygonsVisible(shown_[2]);

    TrackView track;
    ViewSink sink;
    track.viewOut.connect(&sink, &ViewSink::take);
    Coord c;
    c.pos = eye;
    c.hpr = kStartView.hpr;
    for (int k = 0; k < frame_; ++k) {
        track.step(c, FrameRef{});
        c = sink.view;
    }
    view_ = c;
}

void ViewerFrame::render(OffscreenGL& gl, const Vec<float, 3>& background) {
    // The second half of the wanted frame's draw().
    StillFrame(background, view_).draw(gl.width(), gl.height(), [&] { surface_.drawPrimitives(); });
}
