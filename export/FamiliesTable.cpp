/*
 * Builds, from a grown surface, the table of its spiral families and contact parastichy pairs,
 * each with its ring positions and the zone it covers, and writes that table as CSV or JSON. The
 * constructor copies every value it needs into the table's own fields: counts, divergence, density
 * label and rows. The two writers then read only those fields. Both writers give the same header
 * facts and the same two lists. The CSV marks its headings with lines that start with '#', and the
 * JSON uses ordered keys, so fields come out in the order they are set.
 */
#include "export/FamiliesTable.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "phyllotaxis/ContactParastichies.h"
#include "phyllotaxis/FibSurface.h"
#include "view/Angles.h"

namespace {

// Where ring position i lies: radius on the disc, polar angle on the sphere.
double zoneOf(const FibPointSet& points, int i) {
    const Vec<double, 3>& p = points.position(i);
    // On the sphere, z is clamped because rounding can push it just past ±1, where acos would give
    // NaN. For example, z = 0 gives 90 degrees and z = 1 gives 0.
    if (points.sphere) return std::acos(std::clamp(p[2], -1.0, 1.0)) * kDegreesPerRadian;
    return std::hypot(p[0], p[1]);
}

// Four decimals, rounded: 0.12345 gives "0.1235".
std::string fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

}  // namespace

FamiliesTable::FamiliesTable(const FibSurface& s)
    : sphere_(s.sphere),
      points_(s.points.count()),
      live_(s.points.size()),
      divergence_(s.points.divergence().degrees()),
      sequence_(s.points.divergence().sequence(16)),
      sequenceText_(s.points.divergence().sequenceText(16)),
      fraction_(s.points.divergence().continuedFractionText(16)) {
    // "uniform" wins when both flags are set; neither flag gives "slow".
    density_ = s.points.uniform ? "uniform" : s.points.natural ? "natural" : "slow";
    const int n = live_, N = points_;
    for (const SpiralFamily& f : s.families) {
        Family row;
        row.k = f.fib;
        row.step = s.points.divergence().step(f.fib);
        row.first = f.first;
        row.open = f.last < 0;
        // The drawing's own ends of an open zone: the last live point on the
        // disc, the mirror image of the start on the sphere.
        row.last = !row.open ? f.last : sphere_ ? std::min(N - f.first - 1, n - 1) : n - 1;
        row.mirrored = sphere_ && !row.open;
        row.from = zoneOf(s.points, row.first);
        row.to = zoneOf(s.points, row.last);
        families_.push_back(row);
    }
    // Contact runs come from the same point set, so their ring positions index the same zones as
    // the families above.
    const ContactParastichies contact(s.points);
    for (const ContactParastichies::Run& r : contact.runs())
        contacts_.push_back({r.smaller, r.larger, r.first, r.last, zoneOf(s.points, r.first),
                             zoneOf(s.points, r.last)});
}

bool FamiliesTable::writeCsv(std::FILE* out) const {
    const char* zone = sphere_ ? "polar_from_deg,polar_to_deg" : "radius_from,radius_to";
    // The first count is the ring's full size and the second is how many points are live.
    std::fprintf(out, "# quillow-export: %s, %d points (%d live), %s density\n",
                 sphere_ ? "sphere" : "plane", points_, live_, density_.c_str());
    std::fprintf(out, "# divergence %.10g degrees %s, steps %s\n", divergence_, fraction_.c_str(),
                 sequenceText_.c_str());
    std::fprintf(out, "# spiral families\nk,step,first,last,open,mirrored,%s\n", zone);
    for (const Family& f : families_)
        std::fprintf(out, "%d,%d,%d,%d,%s,%s,%s,%s\n", f.k, f.step, f.first, f.last,
                     f.open ? "yes" : "no", f.mirrored ? "yes" : "no", fixed(f.from).c_str(),
                     fixed(f.to).c_str());
    std::fprintf(out, "\n# contact parastichy pairs\nsmaller,larger,first,last,%s\n", zone);
    for (const Contact& c : contacts_)
        std::fprintf(out, "%d,%d,%d,%d,%s,%s\n", c.smaller, c.larger, c.first, c.last,
                     fixed(c.from).c_str(), fixed(c.to).c_str());
    // The stream's error flag stays set after any failed fprintf above, so one check at the end
    // covers every line.
    return !std::ferror(out);
}

bool FamiliesTable::writeJson(std::FILE* out) const {
    using json = nlohmann::ordered_json;
    const char* zone = sphere_ ? "polar_angle_deg" : "radius";
    json doc;
    doc["pattern"] = {{"surface", sphere_ ? "sphere" : "plane"},
                      {"points", points_},
                      {"live", live_},
                      {"density", density_},
                      {"divergence_deg", divergence_},
                      {"continued_fraction", fraction_},
                      {"sequence", sequence_},
                      {"zone", zone}};
    doc["spiral_families"] = json::array();
    for (const Family& f : families_)
        doc["spiral_families"].push_back({{"k", f.k},
                                          {"step", f.step},
                                          {"first", f.first},
                                          {"last", f.last},
                                          {"open", f.open},
                                          {"mirrored", f.mirrored},
                                          {"zone", {f.from, f.to}}});
    doc["contact_pairs"] = json::array();
    for (const Contact& c : contacts_)
        doc["contact_pairs"].push_back({{"steps", {c.smaller, c.larger}},
                                        {"first", c.first},
                                        {"last", c.last},
                                        {"zone", {c.from, c.to}}});
    // Indented by two spaces, with a final newline so the file ends with a full line.
    const std::string text = doc.dump(2) + "\n";
    // A short write or a stream error gives false.
    return std::fwrite(text.data(), 1, text.size(), out) == text.size() && !std::ferror(out);
}
