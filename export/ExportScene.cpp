#include "export/ExportScene.h"

#include <climits>
#include <cmath>

#include "view/Angles.h"
#include "view/TrackView.h"

namespace {

// Every setting, chosen while the growth is held (so the setters only
// re-place the points).
void applySettings(FibSurface& s, const ExportOptions& o) {
    s.setGrowthSpeed(0.0);
    s.setPointCount(o.points);
    s.setSphereMapping(o.sphere);
    switch (o.density) {
        case ExportOptions::Density::Uniform:
            s.setDensityUniform();
            break;
        case ExportOptions::Density::Natural:
            s.setDensityNatural();
            break;
        case ExportOptions::Density::Slow:
            s.setSlowCentralGrowth();
            break;
    }
    s.setAdaptiveSpirals(o.adaptive);
    s.setLineSpiralMask(o.lineSpiralMask);
    s.setPolygonSpiralMask(o.polygonSpiralMask);
    s.setPointsVisible(o.showPoints);
    s.setLinesVisible(o.showLines);
    s.setPolygonsVisible(o.showPolygons);

    using Kind = ExportOptions::Colour::Kind;
    if (o.pointColour.kind == Kind::Flow)
        s.usePointColourFlow();
    else
        s.setPointColour(o.pointColour.rgb);
    if (o.lineColour.kind == Kind::Flow)
        s.useLineColourFlow();
    else if (o.lineColour.kind == Kind::Marker)
        s.useLineMarkerColour();
    else
        s.setLineColour(o.lineColour.rgb);
    if (o.polygonColour.kind == Kind::Flow)
        s.usePolygonColourFlow();
    else if (o.polygonColour.kind == Kind::Marker)
        s.usePolygonMarkerColour();
    else
        s.setPolygonColour(o.polygonColour.rgb);
    s.setLighting(o.lighting);
    s.setLineFlatShading(o.flatLines);
    s.setPolygonFlatShading(o.flatPolygons);
    s.setPeriod(o.period);
    s.setPeriodStep(o.periodStep);
    s.setPointFlowOffset(o.pointFlowOffset);
    s.setLineFlowOffset(o.lineFlowOffset);
    s.setPolygonFlowOffset(o.polygonFlowOffset);
    s.pointSize = o.pointSize;
    s.lineWidth = o.lineWidth;
}

// The frame the trackball view settles on when looking at `centre` from
// `pos`: the viewer's own navigator, one step without any drag.
Coord viewFrom(const Vec<double, 3>& centre, const Vec<double, 3>& pos) {
    TrackView track;
    track.setCentre(centre);
    Coord settled;
    struct Sink : sigslot::has_slots<sigslot::multi_threaded_local> {
        Coord* out;
        void take(const Coord& c) { *out = c; }
    } sink;
    sink.out = &settled;
    track.viewOut.connect(&sink, &Sink::take);
    Coord start;
    start.pos = pos;
    track.step(start, FrameRef{});
    return settled;
}

}  // namespace

ExportScene::ExportScene(const ExportOptions& o) : background_(o.background) {
    applySettings(surface_, o);
    surface_.restartGrowth();
    surface_.setGrowthSpeed(o.speed);
    if (o.growth) {
        // A scene's saved pattern: the viewer's first frame after opening it
        // shows it grown by one update (none at speed 0).
        surface_.restoreGrowth(*o.growth);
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

    // The start-up view stands 3 units above the centre; an orbit puts the
    // viewer at the given heading and pitch, looking at the centre; a
    // scene's eye stands where it was saved.
    Vec<double, 3> pos = o.centre + Vec<double, 3>(0.0, 0.0, o.distance);
    if (o.orbit) {
        const Vec<double, 3> hpr((*o.orbit)[0] * kRadiansPerDegree,
                                 (*o.orbit)[1] * kRadiansPerDegree, 0.0);
        pos = o.centre - hprDirection(hpr) * o.distance;
    } else if (o.eye) {
        pos = *o.eye;
    }
    view_ = viewFrom(o.centre, pos);
}
