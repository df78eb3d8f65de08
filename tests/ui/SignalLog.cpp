/*
 * Connects a receiver to each signal of the palette and appends every emission, in arrival order,
 * as the signal's name and its arguments turned into doubles. A Tap per signal flattens the
 * arguments through the append overloads, and the log owns every Tap. The four spiral-mask signals
 * connect to the log's own members instead: setters record and store the mask, and queries record
 * the incoming value, then overwrite it with the stored one.
 */
#include "tests/ui/SignalLog.h"

#include <utility>

namespace {

// Scalar arguments such as bool or unsigned convert to one double; a colour adds its three
// components in index order.
void append(std::vector<double>& out, double v) {
    out.push_back(v);
}
void append(std::vector<double>& out, const Vec<float, 3>& c) {
    for (int i = 0; i < 3; ++i) out.push_back(c[i]);
}

// One receiver per signal, so a single slot template serves every signature.
template <class... A>
class Tap : public sigslot::has_slots<> {
  public:
    Tap(SignalLog& log, const char* name) : log(log), name(name) {}
    void on(A... args) {
        std::vector<double> values;
        (append(values, args), ...);
        log.record(name, std::move(values));
    }

  private:
    SignalLog& log;
    const char* name;
};

}  // namespace

template <class... A>
void SignalLog::tap(sigslot::detail::signal_impl<sigslot::multi_threaded_local, A...>& signal,
                    const char* name) {
    // Kept in taps so the receiver lives as long as the log.
    auto t = std::make_unique<Tap<A...>>(*this, name);
    signal.connect(t.get(), &Tap<A...>::on);
    taps.push_back(std::move(t));
}

SignalLog::SignalLog(ControlPalette& p) {
    tap(p.pointCount, "pointCount");
    tap(p.sphereMapping, "sphereMapping");
    tap(p.densityUniform, "densityUniform");
    tap(p.densityNatural, "densityNatural");
    tap(p.slowCentralGrowth, "slowCentralGrowth");
    tap(p.adaptiveSpirals, "adaptiveSpirals");
    tap(p.showPoints, "showPoints");
    tap(p.showLines, "showLines");
    tap(p.showPolygons, "showPolygons");
    // Connected to the log's own members, not a Tap, because the queries must write back through
    // their reference argument.
    p.lineSpiralMask.connect(this, &SignalLog::setLineMask);
    p.queryLineSpiralMask.connect(this, &SignalLog::queryLineMask);
    p.polygonSpiralMask.connect(this, &SignalLog::setPolygonMask);
    p.queryPolygonSpiralMask.connect(this, &SignalLog::queryPolygonMask);
    tap(p.pointColourFlow, "pointColourFlow");
    tap(p.pointColour, "pointColour");
    tap(p.pointFlowOffset, "pointFlowOffset");
    tap(p.lineColourFlow, "lineColourFlow");
    tap(p.lineMarkerColour, "lineMarkerColour");
    tap(p.lineColour, "lineColour");
    tap(p.lineFlowOffset, "lineFlowOffset");
    tap(p.polygonColourFlow, "polygonColourFlow");
    tap(p.polygonMarkerColour, "polygonMarkerColour");
    tap(p.polygonColour, "polygonColour");
    tap(p.polygonFlowOffset, "polygonFlowOffset");
    tap(p.colourPeriod, "colourPeriod");
    tap(p.colourPeriodStep, "colourPeriodStep");
    tap(p.colourPeriodOrigin, "colourPeriodOrigin");
    tap(p.pointSize, "pointSize");
    tap(p.lineWidth, "lineWidth");
    tap(p.growthSpeed, "growthSpeed");
    tap(p.restartGrowth, "restartGrowth");
    tap(p.backgroundColour, "backgroundColour");
    tap(p.showPeriodOverlay, "showPeriodOverlay");
    tap(p.flatLineShading, "flatLineShading");
    tap(p.flatPolygonShading, "flatPolygonShading");
    tap(p.lighting, "lighting");
}

void SignalLog::record(std::string name, std::vector<double> args) {
    emissions.push_back({std::move(name), std::move(args)});
}

void SignalLog::setLineMask(unsigned m) {
    record("lineSpiralMask", {double(m)});
    lineMask = m;
}

void SignalLog::queryLineMask(unsigned& m) {
    // Logs the value the caller passed in before replacing it; e.g. after setLineMask(5), a query
    // with m = 0 logs 0 and returns 5.
    record("queryLineSpiralMask", {double(m)});
    m = lineMask;
}

void SignalLog::setPolygonMask(unsigned m) {
    record("polygonSpiralMask", {double(m)});
    polygonMask = m;
}

void SignalLog::queryPolygonMask(unsigned& m) {
    record("queryPolygonSpiralMask", {double(m)});
    m = polygonMask;
}
