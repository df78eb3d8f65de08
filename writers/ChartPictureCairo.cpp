// The chart's picture drawn with cairo, mark for mark as the SVG draws it.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "phyllotaxis/ParastichyChart.h"
#include "writers/ChartPicture.h"

namespace {

// A colour as cairo_set_source_rgb takes it, each channel a fraction from 0 to 1.
struct Rgb {
    double r, g, b;
};
// Each channel is written as a byte value over 255, so it lands in the 0..1 range that cairo
// expects.
constexpr Rgb black{0, 0, 0}, smallerColour{0x1f / 255.0, 0x5f / 255.0, 0xbf / 255.0},
    largerColour{0xc0 / 255.0, 0x39 / 255.0, 0x2b / 255.0},
    grid{0xdd / 255.0, 0xdd / 255.0, 0xdd / 255.0},
    switchColour{0x99 / 255.0, 0x99 / 255.0, 0x99 / 255.0},
    zoneFill{0xf0 / 255.0, 0xc4 / 255.0, 0x19 / 255.0}, zoneEdge{0x80 / 255.0, 0x60 / 255.0, 0.0};

// Deleters for unique_ptr, so the surface and the context are destroyed on every return from draw,
// the early ones included.
struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Holds the context without owning it; the font face is chosen once here, so every text drawn
// through the pen uses it.
class Pen {
  public:
    explicit Pen(cairo_t* cr) : cr_(cr) {
        cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
    }
    void colour(const Rgb& c) { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
    // The width is set on each call because cairo keeps it as context state, and other code
    // changes it (2 for steps, 0.5 for zones).
    void line(double x0, double y0, double x1, double y1, double width = 1.0) {
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_stroke(cr_);
    }
    // anchor: 0 start, 0.5 middle, 1 end, as the SVG's text-anchor.
    void text(double x, double y, const std::string& s, double anchor = 0.0, double size = 12) {
        // The size is context state too, so each text sets its own.
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t e;
        cairo_text_extents(cr_, s.c_str(), &e);
        // The start moves left by anchor times the advance: an advance of 30 with anchor 0.5
        // starts 15 pixels left of x, centring the text; y is the baseline.
        cairo_move_to(cr_, x - anchor * e.x_advance, y);
        cairo_show_text(cr_, s.c_str());
    }

  private:
    cairo_t* cr_;
};

// A sphere chart's ticks show whole numbers and the others one decimal: 12.34 gives "12" or
// "12.3".
std::string tickText(double x, bool sphere) {
    char buf[32];
    std::snprintf(buf, sizeof buf, sphere ? "%.0f" : "%.1f", x);
    return buf;
}

}  // namespace

bool ChartPicture::available() {
    return true;
}

std::vector<std::uint8_t> ChartPicture::draw(const ParastichyChart& c, int width, int height) {
    // A failed creation shows in the surface's status, and draw then returns the empty vector.
    const std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
    const std::unique_ptr<cairo_t, ContextFree> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return {};
    Pen pen(cr);

    const ParastichyChart::Layout l = c.layout(width, height);
    const double right = l.left + l.plotWidth, bottom = l.top + l.plotHeight;
    // White is painted first because every later mark covers it.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    pen.colour(black);
    pen.text(l.left, 24.0, c.title, 0.0, 14);
    if (!c.note.empty()) pen.text(l.left, 40.0, c.note, 0.0, 11);

    // Per y tick: a light grid line across the plot, a 4-pixel black tick left of the axis, and
    // the number right-aligned 6 pixels left, its baseline 4 pixels below the line.
    for (const int y : c.yTicks) {
        const double py = l.y(c, y);
        pen.colour(grid);
        pen.line(l.left, py, right, py, 0.5);
        pen.colour(black);
        pen.line(l.left - 4, py, l.left, py);
        pen.text(l.left - 6, py + 4, std::to_string(y), 1.0);
    }
    // The axes come after the grid, so they lie on top of it.
    pen.colour(black);
    pen.line(l.left, l.top, l.left, bottom);
    pen.line(l.left, bottom, right, bottom);
    for (const double x : c.xTicks) {
        const double px = l.x(c, x);
        pen.line(px, bottom, px, bottom + 4);
        pen.text(px, bottom + 16, tickText(x, c.sphere), 0.5);
    }
    pen.text(l.left + l.plotWidth / 2, height - 6.0, c.xLabel, 0.5);

    // Switches are dashed 4 on, 3 off; the dash is context state, so it is cleared again before
    // the steps are drawn.
    const double dashes[] = {4.0, 3.0};
    cairo_set_dash(cr, dashes, 2, 0.0);
    pen.colour(switchColour);
    for (const double x : c.switches) pen.line(l.x(c, x), l.top, l.x(c, x), bottom);
    cairo_set_dash(cr, nullptr, 0, 0.0);

    // Each step draws its smaller and larger counts as level lines from its start to its end.
    // Where a next step exists, the same path rises to that step's value, so the line stays
    // joined.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const ParastichyChart::Step& st = c.steps[i];
        const double x0 = l.x(c, st.from), x1 = l.x(c, st.to);
        for (const bool smaller : {true, false}) {
            const int v = smaller ? st.smaller : st.larger;
            pen.colour(smaller ? smallerColour : largerColour);
            cairo_set_line_width(cr, 2.0);
            cairo_move_to(cr, x0, l.y(c, v));
            cairo_line_to(cr, x1, l.y(c, v));
            if (i + 1 < c.steps.size())
                cairo_line_to(cr, x1,
                              l.y(c, smaller ? c.steps[i + 1].smaller : c.steps[i + 1].larger));
            cairo_stroke(cr);
        }
        pen.colour(black);
        // The smaller/larger label appears only where the step is wider than 28 pixels, 4 pixels
        // above the larger line.
        if (x1 - x0 > 28.0)
            pen.text((x0 + x1) / 2, l.y(c, st.larger) - 4,
                     std::to_string(st.smaller) + "/" + std::to_string(st.larger), 0.5, 10);
    }

    for (std::size_t i = 0; i < c.zones.size(); ++i) {
        const ParastichyChart::Zone& z = c.zones[i];
        const double x0 = l.x(c, z.from), x1 = l.x(c, z.to);
        // Zones take three rows 12 pixels apart in turn: zones 0 and 3 at bandTop, zone 1 at 12
        // below, zone 2 at 24 below. Each box is at least 1 pixel wide, so even an empty zone
        // shows.
        const double y = l.bandTop + double(i % 3) * 12.0;
        cairo_rectangle(cr, x0, y, std::max(1.0, x1 - x0), 10);
        pen.colour(zoneFill);
        // Keeps the rectangle path, so the edge is stroked around the same box.
        cairo_fill_preserve(cr);
        pen.colour(zoneEdge);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
        pen.colour(black);
        pen.text(x0 + 2, y + 9, std::to_string(z.step), 0.0, 9);
    }

    // Finishes any pending drawing before the pixels are read directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows are addressed by the stride, which can be wider than width times 4.
    const int stride = cairo_image_surface_get_stride(surface.get());
    // The size is computed in size_t, not in int.
    std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // CAIRO_FORMAT_RGB24: a native-endian 32-bit word 0x00RRGGBB.
            std::uint32_t px;
            // The 4 bytes are copied into a word, so the shifts below take red, green and blue
            // whatever the byte order in memory.
            std::copy_n(data + std::size_t(y) * stride + std::size_t(x) * 4, 4,
                        reinterpret_cast<unsigned char*>(&px));
            std::uint8_t* out = &rgb[(std::size_t(y) * width + x) * 3];
            out[0] = std::uint8_t(px >> 16);
            out[1] = std::uint8_t(px >> 8);
            out[2] = std::uint8_t(px);
        }
    return rgb;
}
