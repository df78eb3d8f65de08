// The parastichy chart drawn by the toolkit: the same model the chart's
// files are written from (ParastichyChart), in the same layout, with the
// axis label and the rational angle's note in the user's language. It keeps
// a copy of the model it was last given and draws only that: building a
// model is the caller's (and costs a search of the pattern), drawing is cheap.
#pragma once

#include <FL/Fl_Widget.H>

#include <optional>

#include "phyllotaxis/ParastichyChart.h"

class ChartView : public Fl_Widget {
  public:
    ChartView(int x, int y, int w, int h);

    // Shows `chart` from the next draw on.
    void show(const ParastichyChart& chart);
    // The model shown; none before the first show().
    const std::optional<ParastichyChart>& chart() const { return chart_; }

    void draw() override;

  private:
    std::optional<ParastichyChart> chart_;
};
