#include "phyllotaxis/ParastichyChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "phyllotaxis/ContactParastichies.h"
#include "phyllotaxis/FibSurface.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// Where ring position i lies: radius on the disc, polar angle on the sphere
// (as the families table gives it).
double zoneOf(const FibPointSet& points, int i) {
    const Vec<double, 3>& p = points.position(i);
    if (points.sphere) return std::acos(std::clamp(p[2], -1.0, 1.0)) * kDegreesPerRadian;
    return std::hypot(p[0], p[1]);
}

// ||m x||: how far m turns of fraction x fall from a whole turn.
double offTurn(long long m, double x) {
    const double t = double(m) * x;
    return std::abs(t - std::round(t));
}

// The ring position (fractional) where the step `newer` gets as short as
// `older` on a lattice of n points of uniform density: Vogel's model, each
// point at the centre of an equal area. On the disc point i sits at radius
// sqrt(i / N): a step of m points moves m / (2 sqrt(i N)) outwards and
// 2 pi sqrt(i / N) ||m x|| round, and the two lengths are equal where
// i^2 = (newer^2 - older^2) / (16 pi^2 (||older x||^2 - ||newer x||^2)).
// The sphere's equal-area map gives the same near its pole.
double vogelSwitch(int older, int newer, double x) {
    const double a = offTurn(older, x), b = offTurn(newer, x);
    const double den = 16.0 * std::numbers::pi * std::numbers::pi * (a * a - b * b);
    if (!(den > 0.0)) return -1.0;
    return std::sqrt((double(newer) * newer - double(older) * older) / den);
}

}  // namespace

double ParastichyChart::yFraction(double y) const {
    if (!(y > 0.0) || !(yMax > yMin)) return 0.0;
    return (std::log(y) - std::log(yMin)) / (std::log(yMax) - std::log(yMin));
}

ParastichyChart::Layout ParastichyChart::layout(int width, int height) const {
    Layout l;
    l.left = 64.0;
    l.top = 44.0;
    l.plotWidth = std::max(10.0, width - l.left - 24.0);
    // The band holds up to three rows of zones (the three open families).
    l.bandHeight = zones.empty() ? 0.0 : 36.0;
    // Under the plot: the x axis's numbers, then the band, then the x label.
    l.plotHeight = std::max(10.0, height - l.top - 62.0 - l.bandHeight);
    l.bandTop = l.top + l.plotHeight + 22.0;
    return l;
}

ParastichyChart::ParastichyChart(const FibSurface& s) : sphere(s.sphere) {
    const FibPointSet& points = s.points;
    const DivergenceAngle& angle = points.divergence();
    xMax = sphere ? 180.0 : 1.0;
    xLabel = sphere ? "polar angle (°)" : "radius";

    const ContactParastichies contact(points);
    int largest = 2;
    for (const ContactParastichies::Run& r : contact.runs()) {
        steps.push_back({zoneOf(points, r.first), zoneOf(points, r.last), r.smaller, r.larger});
        largest = std::max(largest, r.larger);
    }
    // Each step reaches on to where the next begins, so the line is unbroken.
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) steps[i].to = steps[i + 1].from;

    if (s.adaptive) {
        const int n = points.size(), N = points.count();
        for (const SpiralFamily& f : s.families) {
            const int last = f.last >= 0 ? f.last
                             : sphere    ? std::min(N - f.first - 1, n - 1)
                                         : n - 1;
            if (last < f.first) continue;
            zones.push_back({zoneOf(points, f.first), zoneOf(points, last), angle.step(f.fib)});
        }
    }

    yMin = 1.0;
    yMax = largest * 1.6;
    for (int k = 2; k < angle.steps() && angle.step(k) <= yMax; ++k)
        if (yTicks.empty() || yTicks.back() != angle.step(k)) yTicks.push_back(angle.step(k));
    const double tick = sphere ? 30.0 : 0.2;
    for (double x = 0.0; x <= xMax + 1e-9; x += tick) xTicks.push_back(x);

    char head[64];
    std::snprintf(head, sizeof head, "%.3f°", angle.degrees());
    title =
        std::string(head) + "  " + angle.continuedFractionText(6) + "  " + angle.sequenceText(8);
    if (angle.rational()) {
        const long long q = angle.convergents().back().q;
        rays = q <= largest;
        note = "rational angle " + std::to_string(angle.convergents().back().p) + "/" +
               std::to_string(q) + " of a turn: " + std::to_string(q) +
               (rays ? " straight rays, no spirals in contact"
                     : " straight rays in a larger head; spirals here");
    }

    // Vogel's switches for the golden and noble angles (every term 1 from
    // the second on) on the uniform disc, where the model holds.
    bool noble = !angle.rational();
    for (std::size_t i = 2; i < angle.terms().size() && noble; ++i)
        noble = angle.terms()[i] == 1 || i + 1 == angle.terms().size();
    if (noble && points.uniform && !sphere && points.count() > 2) {
        const double x = 1.0 - angle.turnFraction();
        const double scale = points.maxAge();
        for (int k = 3; k + 2 < angle.steps(); ++k) {
            const double i = vogelSwitch(angle.step(k), angle.step(k + 2), x);
            if (i < 0.0) continue;
            if (i >= points.size()) break;
            // A point of age i sits at radius sqrt(i / maxAge).
            switches.push_back(std::sqrt(std::min(1.0, i / scale)));
        }
    }
}
