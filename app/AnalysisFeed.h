// Keeps the "Análisis" window's chart up with the pattern: a few times a
// second, while the window is shown, it rebuilds the chart's model from the
// surface, but only when the pattern has changed since the last one (the
// search for contact pairs costs what a few frames cost at 99999 points, and
// a still pattern needs it once). It also shows the angle in play, which a
// scene opened or the command line may have changed.
#pragma once

#include <array>
#include <vector>

#include "phyllotaxis/SpiralFamily.h"
#include "view/Vec.h"

class ControlPalette;
class FibSurface;

class AnalysisFeed {
  public:
    static constexpr double kPeriod = 0.25;  // seconds between looks at the pattern

    AnalysisFeed(const FibSurface& surface, ControlPalette& palette);
    ~AnalysisFeed();
    AnalysisFeed(const AnalysisFeed&) = delete;
    AnalysisFeed& operator=(const AnalysisFeed&) = delete;

    // Looks at the pattern now; a hidden window (or none) is left alone.
    // True when the chart was rebuilt.
    bool refresh();

  private:
    static void onTimer(void* feed);

    // What the chart depends on: the angle, the mapping and the points'
    // places (a few of them stand for all: they all move together), and the
    // adaptive families' zones.
    struct Key {
        double degrees = 0.0;
        bool sphere = false, adaptive = false;
        int size = -1, count = 0;
        std::array<Vec<double, 3>, 3> probes{};
        std::vector<SpiralFamily> families;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key keyNow() const;

    const FibSurface& surface_;
    ControlPalette& palette_;
    Key shown_;
    bool any_ = false;  // a chart has been shown
};
