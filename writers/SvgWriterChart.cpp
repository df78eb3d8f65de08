// The parastichy chart as SVG: the chart's model drawn in the writer's own
// plain SVG, every mark carrying its numbers in data attributes, so that a
// reader (or a test) finds the chart's values without measuring pixels.
#include <charconv>
#include <string>

#include "phyllotaxis/ParastichyChart.h"
#include "writers/SvgWriter.h"

namespace {

// Used for coordinates and tick labels: fixed notation with two decimals, so 0.25 is "0.25" and 3
// is "3.00".
std::string num(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    return std::string(buf, r.ptr);
}

// Data values to the last bit that matters for comparing with the model.
std::string exact(double v) {
    // to_chars with no format writes the shortest text that reads back as the same double: 0.1
    // becomes "0.1", where num() gives "0.10".
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Replaces only &, < and >. Its one use is element text in text(), where quotes need no escape.
std::string escaped(const std::string& s) {
    std::string out;
    for (const char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

std::string text(double x, double y, const std::string& s, const char* anchor = "start",
                 int size = 12) {
    return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-size=\"" + std::to_string(size) +
           "\" text-anchor=\"" + anchor + "\">" + escaped(s) + "</text>\n";
}

// extra is pasted into the tag as it is, so it has to begin with a space.
std::string line(double x0, double y0, double x1, double y1, const char* extra = "") {
    return "<line x1=\"" + num(x0) + "\" y1=\"" + num(y0) + "\" x2=\"" + num(x1) + "\" y2=\"" +
           num(y1) + "\"" + extra + "/>\n";
}

}  // namespace

bool SvgWriter::writeChart(std::FILE* out, const ParastichyChart& c, int width, int height) {
    // l.x and l.y turn chart values into pixels; right and bottom close off the plot rectangle.
    const ParastichyChart::Layout l = c.layout(width, height);
    const double right = l.left + l.plotWidth, bottom = l.top + l.plotHeight;
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\" font-family=\"sans-serif\">\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // Title and note sit at fixed heights of 24 and 40 pixels, left-aligned with the plot.
    s += "<g class=\"title\">" + text(l.left, 24.0, c.title, "start", 14) + "</g>\n";
    if (!c.note.empty())
        s += "<g class=\"note\">" + text(l.left, 40.0, c.note, "start", 11) + "</g>\n";

    // Axes, ticks and their labels.
    s += "<g class=\"axes\" stroke=\"#000000\" fill=\"#000000\">\n";
    // The y axis runs down the plot's left edge, and the x axis along its bottom.
    s += line(l.left, l.top, l.left, bottom) + line(l.left, bottom, right, bottom);
    for (const double x : c.xTicks) {
        const double px = l.x(c, x);
        // On the sphere a label keeps the digits before the decimal point; otherwise it keeps its
        // first three characters. So 137.51 gives "137" on the sphere, and 0.25 gives "0.2"
        // elsewhere.
        s += "<g class=\"xtick\" data-x=\"" + exact(x) + "\">" + line(px, bottom, px, bottom + 4) +
             text(px, bottom + 16, num(x).substr(0, c.sphere ? num(x).find('.') : 3), "middle") +
             "</g>\n";
    }
    for (const int y : c.yTicks) {
        const double py = l.y(c, y);
        // Each y tick adds a 4-pixel mark, a light grid line across the plot and a label
        // right-aligned 6 pixels left of the axis.
        s += "<g class=\"ytick\" data-y=\"" + std::to_string(y) + "\">" +
             line(l.left - 4, py, l.left, py) +
             line(l.left, py, right, py, " stroke=\"#dddddd\" stroke-width=\"0.5\"") +
             text(l.left - 6, py + 4, std::to_string(y), "end") + "</g>\n";
    }
    s += "</g>\n";
    s += text(l.left + l.plotWidth / 2, height - 6.0, c.xLabel, "middle");

    // Vogel's switches, dashed, under the steps.
    for (const double x : c.switches) {
        const double px = l.x(c, x);
        s += "<line class=\"switch\" data-x=\"" + exact(x) + "\" x1=\"" + num(px) + "\" y1=\"" +
             num(l.top) + "\" x2=\"" + num(px) + "\" y2=\"" + num(bottom) +
             "\" stroke=\"#999999\" stroke-dasharray=\"4 3\"/>\n";
    }

    // The step lines: the smaller number in blue, the larger in red, each
    // step joined to the next by an upright.
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const ParastichyChart::Step& st = c.steps[i];
        const double x0 = l.x(c, st.from), x1 = l.x(c, st.to);
        s += "<g class=\"step\" data-smaller=\"" + std::to_string(st.smaller) +
             "\" data-larger=\"" + std::to_string(st.larger) + "\" data-from=\"" + exact(st.from) +
             "\" data-to=\"" + exact(st.to) + "\" fill=\"none\" stroke-width=\"2\">\n";
        // Each value draws a level line from st.from to st.to. When another step follows, it adds
        // an upright at x1 to that step's matching value: going from 3/5 to 5/8, the blue line
        // climbs from 3 to 5 and the red from 5 to 8.
        for (const auto& [v, colour] :
             {std::pair{st.smaller, "#1f5fbf"}, std::pair{st.larger, "#c0392b"}}) {
            const double py = l.y(c, v);
            std::string pts = num(x0) + "," + num(py) + " " + num(x1) + "," + num(py);
            if (i + 1 < c.steps.size()) {
                const int next = v == st.smaller ? c.steps[i + 1].smaller : c.steps[i + 1].larger;
                pts += ' ';
                pts += num(x1);
                pts += ',';
                pts += num(l.y(c, next));
            }
            s += "<polyline points=\"" + pts + "\" stroke=\"" + colour + "\"/>\n";
        }
        // Only steps wider than 28 pixels get a smaller/larger label, placed 4 pixels above the
        // larger number's line.
        if (x1 - x0 > 28.0)
            s += text((x0 + x1) / 2, l.y(c, st.larger) - 4,
                      std::to_string(st.smaller) + "/" + std::to_string(st.larger), "middle", 10);
        s += "</g>\n";
    }

    // The adaptive families' zones, in three rows by their place in the
    // sequence.
    for (std::size_t i = 0; i < c.zones.size(); ++i) {
        const ParastichyChart::Zone& z = c.zones[i];
        const double x0 = l.x(c, z.from), x1 = l.x(c, z.to);
        // Rows cycle every three zones, 12 pixels apart going down from bandTop. Zones 0, 3 and 6
        // share the top row, and the 10-pixel boxes leave 2 pixels between rows.
        const double y = l.bandTop + double(i % 3) * 12.0;
        s += "<g class=\"zone\" data-step=\"" + std::to_string(z.step) + "\" data-from=\"" +
             exact(z.from) + "\" data-to=\"" + exact(z.to) + "\">";
        // At least 1 pixel wide, so a zone narrower than a pixel still shows.
        s += "<rect x=\"" + num(x0) + "\" y=\"" + num(y) + "\" width=\"" +
             num(std::max(1.0, x1 - x0)) +
             "\" height=\"10\" fill=\"#f0c419\" stroke=\"#806000\" stroke-width=\"0.5\"/>";
        s += text(x0 + 2, y + 9, std::to_string(z.step), "start", 9);
        s += "</g>\n";
    }
    s += "</svg>\n";
    // The whole chart goes out in one fwrite; a short write or the stream's error flag makes this
    // false.
    return std::fwrite(s.data(), 1, s.size(), out) == s.size() && !std::ferror(out);
}
