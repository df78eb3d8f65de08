#include "scene/SceneModel.h"

#include <algorithm>

#include "phyllotaxis/FibSurface.h"
#include "view/SyncView.h"
#include "view/TrackView.h"

double SceneModel::sizeFraction(int pixels, const float range[2]) {
    if (!(range[1] > range[0])) return 0.0;
    const double f = (pixels + 0.5 - range[0]) / (range[1] - range[0]);
    return std::clamp(f, 0.0, 1.0);
}

void SceneModel::apply(const Scene& s, const SizeRanges* ranges) {
    FibSurface& m = surface;
    // "Crecimiento" first: the settings that re-place the pattern grow it at
    // the scene's speed, as they do when the user sets them (the restart at
    // the end drops that growth).
    m.setGrowthSpeed(s.growthSpeed);
    m.setPointCount(s.pointCount);
    m.setSphereMapping(s.sphere);
    switch (s.density) {
        case Scene::Density::Uniform:
            m.setDensityUniform();
            break;
        case Scene::Density::Natural:
            m.setDensityNatural();
            break;
        case Scene::Density::Slow:
            m.setSlowCentralGrowth();
            break;
    }
    m.setDivergence(s.divergence);
    m.setAdaptiveSpirals(s.adaptive);
    m.setLineSpiralMask(s.lineSpiralMask);
    m.setPolygonSpiralMask(s.polygonSpiralMask);
    m.setPointsVisible(s.pointStyle.shown);
    m.setLinesVisible(s.lineStyle.shown);
    m.setPolygonsVisible(s.polygonStyle.shown);

    // Each fixed colour first (the model keeps it in every mode, and the
    // centre figures show it in marker mode), then the mode.
    using Mode = Scene::ColourMode;
    m.setPointColour(s.pointStyle.colour);
    if (s.pointStyle.mode == Mode::Flow) m.usePointColourFlow();
    m.setPointFlowOffset(s.pointStyle.flowOffset);
    m.setLineColour(s.lineStyle.colour);
    if (s.lineStyle.mode == Mode::Flow)
        m.useLineColourFlow();
    else if (s.lineStyle.mode == Mode::Marker)
        m.useLineMarkerColour();
    m.setLineFlowOffset(s.lineStyle.flowOffset);
    m.setLineFlatShading(s.flatLines);
    m.setPolygonColour(s.polygonStyle.colour);
    if (s.polygonStyle.mode == Mode::Flow)
        m.usePolygonColourFlow();
    else if (s.polygonStyle.mode == Mode::Marker)
        m.usePolygonMarkerColour();
    m.setPolygonFlowOffset(s.polygonStyle.flowOffset);
    m.setPolygonFlatShading(s.flatPolygons);
    if (ranges) {
        m.setPointSize(sizeFraction(s.pointSize, ranges->point));
        m.setLineWidth(sizeFraction(s.lineWidth, ranges->line));
    } else {
        m.pointSize = s.pointSize;
        m.lineWidth = s.lineWidth;
    }

    periodSetting = s.period;
    m.setPeriod(s.period);
    m.setPeriodStep(s.periodStep);
    periodOrigin = s.periodOrigin;
    m.setOrigin(s.periodOrigin);
    overlay = s.overlay;
    clearColour = Vec<float, 4>(s.background[0], s.background[1], s.background[2], 0.0f);
    m.setLighting(s.lighting);

    // Regrown from nothing, as "Reiniciar" does; a scene that keeps the
    // view's state is set back to it.
    m.restartGrowth();
    if (s.growth) m.restoreGrowth(*s.growth);
    if (s.currentPeriod) m.setPeriod(*s.currentPeriod);

    // The trackball looks at the centre from the eye at its next step.
    trackView.setCentre(s.centre);
    Coord eye = syncView.coord();
    eye.pos = s.eye;
    syncView.setCoord(eye);
}

Scene SceneModel::current() const {
    const FibSurface& m = surface;
    Scene s;
    s.pointCount = m.requestedCount >= 2 ? m.requestedCount : m.points.count();
    s.sphere = m.sphere;
    s.density = m.points.uniform   ? Scene::Density::Uniform
                : m.points.natural ? Scene::Density::Natural
                                   : Scene::Density::Slow;
    s.adaptive = m.adaptive;
    s.divergence = m.points.divergence().degrees();
    s.lineSpiralMask = m.lineSpiralMask & 0xffffu;
    s.polygonSpiralMask = m.polygonSpiralMask;
    s.growthSpeed = m.growthSpeed;
    s.growth = m.points.growth();

    using Mode = Scene::ColourMode;
    s.pointStyle = {m.pointsVisible, m.pointFlow ? Mode::Flow : Mode::Fixed, m.pointColour,
                    m.pointFlowOffset};
    s.lineStyle = {m.linesVisible,
                   m.lineFlow     ? Mode::Flow
                   : m.lineMarker ? Mode::Marker
                                  : Mode::Fixed,
                   m.lineColour, m.lineFlowOffset};
    s.polygonStyle = {m.polygonsVisible,
                      m.polygonFlow     ? Mode::Flow
                      : m.polygonMarker ? Mode::Marker
                                        : Mode::Fixed,
                      m.polygonColour, m.polygonFlowOffset};
    s.pointSize = std::max(1, int(m.pointSize));
    s.lineWidth = std::max(1, int(m.lineWidth));
    s.flatLines = m.lineFlat;
    s.flatPolygons = m.polygonFlat;
    s.lighting = m.pointLighting;
    s.background = Vec<float, 3>(clearColour[0], clearColour[1], clearColour[2]);

    // The model's period drifts every frame: the setting is "Inicial", the
    // drifted value the one the next frame uses.
    s.period = periodSetting;
    s.currentPeriod = m.period;
    s.periodStep = m.periodStep;
    s.periodOrigin = periodOrigin;
    s.overlay = overlay;

    s.centre = trackView.centre();
    s.eye = syncView.coord().pos;
    return s;
}
