/*
 * Keeps the analysis window's chart and angle field in step with the surface by polling it on a
 * toolkit timer. The constructor starts a repeating timeout, each tick runs refresh() and re-arms
 * it, and the destructor cancels it. refresh() copies the angle into the field, then builds a Key
 * snapshot of what the chart depends on. It rebuilds the chart only when that snapshot differs
 * from the last one shown.
 */
#include "app/AnalysisFeed.h"

#include <FL/Fl.H>

#include "phyllotaxis/FibSurface.h"
#include "phyllotaxis/ParastichyChart.h"
#include "ui/AnalysisWindow.h"
#include "ui/ChartView.h"
#include "ui/ControlPalette.h"
#include "ui/ValueField.h"

AnalysisFeed::AnalysisFeed(const FibSurface& surface, ControlPalette& palette)
    : surface_(surface), palette_(palette) {
    // The timeout carries this object as its data, so it must be removed in the destructor before
    // the object goes away.
    Fl::add_timeout(kPeriod, onTimer, this);
}

AnalysisFeed::~AnalysisFeed() {
    Fl::remove_timeout(onTimer, this);
}

void AnalysisFeed::onTimer(void* feed) {
    static_cast<AnalysisFeed*>(feed)->refresh();
    // repeat_timeout measures the period from when this tick was due, so slow refreshes do not
    // stretch the interval.
    Fl::repeat_timeout(kPeriod, onTimer, feed);
}

AnalysisFeed::Key AnalysisFeed::keyNow() const {
    const FibPointSet& points = surface_.points;
    Key k;
    k.degrees = points.divergence().degrees();
    k.sphere = surface_.sphere;
    k.adaptive = surface_.adaptive;
    k.size = points.size();
    k.count = points.count();
    const int n = points.size();
    // With 99999 points the probes are positions 0, 49999 and 99998.
    k.probes = {points.position(0), points.position(n / 2), points.position(n - 1)};
    // Families are left empty when not adaptive, so zone changes then trigger no rebuild.
    if (surface_.adaptive) k.families = surface_.families;
    return k;
}

bool AnalysisFeed::refresh() {
    AnalysisWindow* window = palette_.analysisWindow;
    if (!window || !window->shown()) return false;
    const double degrees = surface_.points.divergence().degrees();
    // The field is left alone while the user types in it.
    if (degrees != window->angle() && Fl::focus() != window->angleField &&
        !window->angleField->contains(Fl::focus()))
        window->showAngle(degrees);
    Key now = keyNow();
    // any_ makes the first look rebuild whatever shown_ holds.
    if (any_ && now == shown_) return false;
    window->chartView->show(ParastichyChart(surface_));
    shown_ = std::move(now);
    any_ = true;
    return true;
}
