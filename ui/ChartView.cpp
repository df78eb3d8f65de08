/*
 * Draws the last ParastichyChart handed to show(), which keeps a copy in an optional and asks for
 * a redraw; draw() then paints from that copy alone. Before the first show() only a white field is
 * painted. The model's layout maps chart values to pixels inside the widget. Over that field
 * draw() lays down the title, the rational-angle note, the grid and axes with their ticks, the
 * dashed switch lines, the two step series with their uprights and labels, and last the adaptive
 * zones in three staggered rows, so later layers cover earlier ones.
 */
#include "ui/ChartView.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "i18n/Translation.h"

namespace {

// The colours of the chart's files: the smaller number blue, the larger red,
// the zones yellow, the switches grey.
constexpr Fl_Color smallerColour = 0x1f5fbf00;
constexpr Fl_Color largerColour = 0xc0392b00;
constexpr Fl_Color zoneColour = 0xf0c41900;
constexpr Fl_Color zoneEdge = 0x80600000;
constexpr Fl_Color gridColour = 0xdddddd00;
constexpr Fl_Color switchColour = 0x99999900;

// Rounds to the nearest pixel, halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
int px(double v) {
    return int(std::lround(v));
}

// Sphere ticks are polar angles shown as whole degrees; plane ticks are radii shown to one
// decimal, so 0.25 prints as "0.2" or "0.3" depending on rounding.
std::string tickText(double x, bool sphere) {
    char buf[32];
    std::snprintf(buf, sizeof buf, sphere ? "%.0f" : "%.1f", x);
    return buf;
}

}  // namespace

ChartView::ChartView(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
    box(FL_FLAT_BOX);
    color(FL_WHITE);
}

void ChartView::show(const ParastichyChart& chart) {
    chart_ = chart;
    redraw();
}

void ChartView::draw() {
    // The clip keeps ticks, labels and zones that fall past the layout's margins inside the
    // widget; it is popped on both return paths.
    fl_push_clip(x(), y(), w(), h());
    fl_color(FL_WHITE);
    fl_rectf(x(), y(), w(), h());
    if (!chart_) {
        fl_pop_clip();
        return;
    }
    const ParastichyChart& c = *chart_;
    // The layout is computed from the widget's current size on every draw, so resizing needs no
    // new model.
    const ParastichyChart::Layout l = c.layout(w(), h());
    const int ox = x(), oy = y();
    auto X = [&](double v) { return ox + px(l.x(c, v)); };
    auto Y = [&](double v) { return oy + px(l.y(c, v)); };
    const int left = ox + px(l.left), right = ox + px(l.left + l.plotWidth);
    const int top = oy + px(l.top), bottom = oy + px(l.top + l.plotHeight);

    fl_color(FL_BLACK);
    fl_font(FL_HELVETICA, 14);
    fl_draw(c.title.c_str(), left, oy + 24);
    if (!c.note.empty()) {
        fl_font(FL_HELVETICA, 11);
        // Only the note's presence is read: the text shown is one of two fixed translated
        // sentences chosen by the rays flag.
        fl_draw(c.rays ? tr("Ángulo racional: rayos rectos, sin espirales en contacto")
                       : tr("Ángulo racional: rayos rectos en una cabeza mayor; aquí, espirales"),
                left, oy + 40);
    }

    // The grid of the angle's numbers, then the axes over it.
    fl_font(FL_HELVETICA, 12);
    // The y ticks are whole numbers; each draws a full-width grid line plus a 4-pixel tick outside
    // the left axis.
    for (const int v : c.yTicks) {
        const int py = Y(v);
        fl_color(gridColour);
        fl_line(left, py, right, py);
        fl_color(FL_BLACK);
        fl_line(left - 4, py, left, py);
        const std::string s = std::to_string(v);
        // The label is right-aligned 6 pixels left of the axis and lowered 4 pixels to sit roughly
        // centred on the tick.
        fl_draw(s.c_str(), left - 6 - int(fl_width(s.c_str())), py + 4);
    }
    fl_color(FL_BLACK);
    fl_line(left, top, left, bottom);
    fl_line(left, bottom, right, bottom);
    for (const double v : c.xTicks) {
        const int pxv = X(v);
        fl_line(pxv, bottom, pxv, bottom + 4);
        const std::string s = tickText(v, c.sphere);
        fl_draw(s.c_str(), pxv - int(fl_width(s.c_str()) / 2), bottom + 16);
    }
    const char* xLabel = c.sphere ? tr("ángulo polar (°)") : tr("radio");
    fl_draw(xLabel, ox + px(l.left + l.plotWidth / 2 - fl_width(xLabel) / 2), oy + h() - 6);

    fl_color(switchColour);
    fl_line_style(FL_DASH, 1);
    // The dashed style set here stays in force only until the step lines reset it.
    for (const double v : c.switches) fl_line(X(v), top, X(v), bottom);

    // The step lines, each joined to the next by an upright.
    fl_line_style(FL_SOLID | FL_CAP_FLAT, 2);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const ParastichyChart::Step& st = c.steps[i];
        const int x0 = X(st.from), x1 = X(st.to);
        // The smaller number is drawn first, so where both series share a value the red line
        // covers the blue.
        for (const bool smaller : {true, false}) {
            const int v = smaller ? st.smaller : st.larger;
            fl_color(smaller ? smallerColour : largerColour);
            fl_line(x0, Y(v), x1, Y(v));
            // The last step has no successor, so it ends without an upright.
            if (i + 1 < c.steps.size()) {
                const int next = smaller ? c.steps[i + 1].smaller : c.steps[i + 1].larger;
                fl_line(x1, Y(v), x1, Y(next));
            }
        }
    }
    // Back to the default solid, one-pixel style before text and rectangles are drawn.
    fl_line_style(0);
    fl_font(FL_HELVETICA, 10);
    fl_color(FL_BLACK);
    for (const ParastichyChart::Step& st : c.steps) {
        const int x0 = X(st.from), x1 = X(st.to);
        // Steps 28 pixels wide or less get no "smaller/larger" label, which would not fit; the
        // label sits 4 pixels above the red line.
        if (x1 - x0 <= 28) continue;
        const std::string s = std::to_string(st.smaller) + "/" + std::to_string(st.larger);
        fl_draw(s.c_str(), (x0 + x1) / 2 - int(fl_width(s.c_str()) / 2), Y(st.larger) - 4);
    }

    // The adaptive families' zones, three rows by their place in the sequence.
    fl_font(FL_HELVETICA, 9);
    for (std::size_t i = 0; i < c.zones.size(); ++i) {
        const ParastichyChart::Zone& z = c.zones[i];
        // A zone whose ends round to the same pixel is still drawn at least one pixel wide.
        const int x0 = X(z.from), x1 = std::max(X(z.to), x0 + 1);
        // Zone i goes in row i % 3, rows 12 pixels apart below the band's top, so neighbouring
        // zones never share a row; for example, zones 0, 3, 6 share the first row.
        const int zy = oy + px(l.bandTop + double(i % 3) * 12.0);
        fl_color(zoneColour);
        fl_rectf(x0, zy, x1 - x0, 10);
        fl_color(zoneEdge);
        fl_rect(x0, zy, x1 - x0, 10);
        fl_color(FL_BLACK);
        const std::string s = std::to_string(z.step);
        fl_draw(s.c_str(), x0 + 2, zy + 9);
    }
    fl_pop_clip();
}
