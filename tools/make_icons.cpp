// make_icons: draws the palette's and the About window's pictures and writes
// them, as the toolkit's compressed colour-map pixmaps, into ui/Icons.cpp.
//
// Each picture is drawn in true colour with coverage, then reduced to exactly
// the number of colours its pixmap lists. Every picture but the logo lists a
// transparent first colour keyed by a space; the logo is opaque.
//
// To change a picture, edit its draw function below and regenerate:
//   cmake --build <build dir> --target regenerate_icons
// which builds this program and runs `make_icons <source dir>/ui/Icons.cpp`.
// Commit the regenerated file together with the change here.
//
// Only the standard library is used, so the program builds anywhere the
// project does and needs no display.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "phyllotaxis/GoldenFraction.h"

namespace {

constexpr double pi = std::numbers::pi;
constexpr double goldenAngle = 2.0 * pi * (1.0 - kGoldenFraction);  // radians

// Colour channels in 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scaled(const Rgb& c, double k) {
    return {c.r * k, c.g * k, c.b * k};
}

// Hue in turns (any real), saturation and value in 0..1.
Rgb hsv(double h, double s, double v) {
    h = (h - std::floor(h)) * 6.0;
    const int sector = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

double clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Repeatable pseudo-random value in [0, 1) for a lattice point, the same on
// every platform (no library generator or distribution involved).
double hash01(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xffffffu) / static_cast<double>(0x1000000u);
}

// Smooth value noise in [0, 1), one lattice cell per unit.
double noise(double x, double y, int seed) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const double fx = smoothstep(0, 1, x - ix), fy = smoothstep(0, 1, y - iy);
    const double top = hash01(ix, iy, seed) * (1 - fx) + hash01(ix + 1, iy, seed) * fx;
    const double bottom = hash01(ix, iy + 1, seed) * (1 - fx) + hash01(ix + 1, iy + 1, seed) * fx;
    return top * (1 - fy) + bottom * fy;
}

struct Pt {
    double x = 0, y = 0;
};

// An open path of straight pieces, measured by arc length.
class Polyline {
  public:
    explicit Polyline(std::vector<Pt> points) : points_(std::move(points)) {
        lengths_.push_back(0);
        for (std::size_t i = 1; i < points_.size(); ++i)
            lengths_.push_back(lengths_.back() + std::hypot(points_[i].x - points_[i - 1].x,
                                                            points_[i].y - points_[i - 1].y));
    }

    // Distance from (x, y) to the path, and where along it the nearest point
    // lies (0 at the first point, 1 at the last).
    struct Nearest {
        double distance;
        double along;
        Pt direction;  // of the nearest piece, unit length
    };
    Nearest nearest(double x, double y) const {
        Nearest best{std::hypot(x - points_[0].x, y - points_[0].y), 0, {1, 0}};
        for (std::size_t i = 1; i < points_.size(); ++i) {
            const Pt& a = points_[i - 1];
            const Pt& b = points_[i];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double len2 = dx * dx + dy * dy;
            const double t =
                len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
            const double d = std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
            if (d < best.distance) {
                const double total = lengths_.back() > 0 ? lengths_.back() : 1;
                const double len = std::sqrt(len2);
                best = {d, (lengths_[i - 1] + t * (lengths_[i] - lengths_[i - 1])) / total,
                        len > 0 ? Pt{dx / len, dy / len} : Pt{1, 0}};
            }
        }
        return best;
    }

  private:
    std::vector<Pt> points_;
    std::vector<double> lengths_;  // arc length up to each point
};

using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Rgb(double x, double y)>;

Shape disc(Pt c, double r) {
    return [=](double x, double y) { return std::hypot(x - c.x, y - c.y) <= r; };
}

Shape ellipse(Pt c, double rx, double ry) {
    return [=](double x, double y) {
        const double u = (x - c.x) / rx, v = (y - c.y) / ry;
        return u * u + v * v <= 1;
    };
}

// Axis-aligned, [x0, x1) x [y0, y1).
Shape box(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}

Shape stroke(const Polyline& line, double width) {
    return [=](double x, double y) { return line.nearest(x, y).distance <= width / 2; };
}

// A one-pixel line, meant for Edge::centre: one pixel per column where the
// line runs flatter than 45 degrees, one per row where steeper, so it stays
// connected and never doubles.
Shape thinStroke(const Polyline& line) {
    return [=](double x, double y) {
        const auto n = line.nearest(x, y);
        return n.distance <=
               0.5 * std::max(std::abs(n.direction.x), std::abs(n.direction.y)) + 1e-9;
    };
}

// Even-odd rule.
Shape polygon(std::vector<Pt> corners) {
    return [corners = std::move(corners)](double x, double y) {
        bool in = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Pt& a = corners[i];
            const Pt& b = corners[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
}

Shape both(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}

Paint solid(Rgb c) {
    return [=](double, double) { return c; };
}

using Rgb8 = std::array<std::uint8_t, 3>;

// A picture being drawn: premultiplied colour and coverage per pixel. Pixel
// (i, j) covers [i, i + 1) x [j, j + 1), y growing downwards.
class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), colour_(w * h), alpha_(w * h, 0.0) {}

    // smooth: coverage from 4 x 4 samples, blended over what is there.
    // hard: a pixel at least half covered is painted fully, so edges add no
    // colours of their own. centre: a pixel is painted fully when its centre
    // is inside.
    enum class Edge { smooth, hard, centre };

    // The paint is asked for the colour at the centroid of the covered
    // samples, so shading functions are only evaluated inside their shape.
    void fill(const Shape& inside, const Paint& paint, Edge edge = Edge::smooth) {
        constexpr int n = 4;
        for (int j = 0; j < h_; ++j)
            for (int i = 0; i < w_; ++i) {
                if (edge == Edge::centre) {
                    if (inside(i + 0.5, j + 0.5)) put(i, j, paint(i + 0.5, j + 0.5), 1.0);
                    continue;
                }
                int hits = 0;
                double sx = 0, sy = 0;
                for (int b = 0; b < n; ++b)
                    for (int a = 0; a < n; ++a) {
                        const double x = i + (a + 0.5) / n, y = j + (b + 0.5) / n;
                        if (inside(x, y)) {
                            ++hits;
                            sx += x;
                            sy += y;
                        }
                    }
                if (hits == 0 || (edge == Edge::hard && 2 * hits < n * n)) continue;
                const double cover = edge == Edge::hard ? 1.0 : hits / double(n * n);
                put(i, j, paint(sx / hits, sy / hits), cover);
            }
    }

    // The finished picture: a pixel at least half covered is opaque, in its
    // own colour (not blended with whatever will show behind it).
    std::vector<std::optional<Rgb8>> pixels() const {
        std::vector<std::optional<Rgb8>> out(colour_.size());
        for (std::size_t k = 0; k < out.size(); ++k) {
            if (alpha_[k] < 0.5) continue;
            const Rgb& c = colour_[k];
            const auto byte = [&](double v) {
                return static_cast<std::uint8_t>(std::lround(clamp01(v / alpha_[k]) * 255));
            };
            out[k] = Rgb8{byte(c.r), byte(c.g), byte(c.b)};
        }
        return out;
    }

  private:
    void put(int i, int j, const Rgb& c, double cover) {
        Rgb& dst = colour_[j * w_ + i];
        double& a = alpha_[j * w_ + i];
        dst = {c.r * cover + dst.r * (1 - cover), c.g * cover + dst.g * (1 - cover),
               c.b * cover + dst.b * (1 - cover)};
        a = cover + a * (1 - cover);
    }

    int w_, h_;
    std::vector<Rgb> colour_;  // premultiplied by alpha_
    std::vector<double> alpha_;
};

const Rgb black{0, 0, 0};

// L-shaped black marks in the four corners of a 32 x 32 icon.
void cornerMarks(Canvas& c) {
    constexpr double arm = 5;
    for (const double x : {0.0, 32.0 - arm}) {
        c.fill(box(x, 0, x + arm, 1), solid(black), Canvas::Edge::hard);
        c.fill(box(x, 32 - 1, x + arm, 32), solid(black), Canvas::Edge::hard);
    }
    for (const double x : {0.0, 31.0}) {
        c.fill(box(x, 0, x + 1, arm), solid(black), Canvas::Edge::hard);
        c.fill(box(x, 32 - arm, x + 1, 32), solid(black), Canvas::Edge::hard);
    }
}

// ---------------------------------------------------------------- pictures

// A pale disc seen at a slant, with spiral strokes.
void drawPlane(Canvas& c) {
    const Pt centre{16, 16.5};
    const double rx = 14, ry = 8.5;
    const Rgb cream{0.99, 0.96, 0.80}, tan{0.80, 0.70, 0.48};
    c.fill(ellipse(centre, rx, ry), [&](double x, double y) {
        const double u = (x - centre.x) / rx, v = (y - centre.y) / ry;
        const double rho = std::sqrt(u * u + v * v);
        const double light = 0.5 + 0.5 * (-0.6 * u - 0.8 * v);  // lit from the upper left
        return mix(mix(tan, cream, 0.35 + 0.65 * light), tan, smoothstep(0.8, 1.0, rho));
    });
    // Logarithmic spiral arms on the disc, squashed with it.
    const Rgb arm{0.18, 0.45, 0.20};
    for (int k = 0; k < 5; ++k) {
        std::vector<Pt> points;
        for (double r = 0.12; r <= 0.93; r += 0.02) {
            const double theta = 2 * pi * k / 5 + 1.3 * std::log(r);
            points.push_back(
                {centre.x + rx * r * std::cos(theta), centre.y + ry * r * std::sin(theta)});
        }
        const Polyline line(points);
        c.fill(stroke(line, 1.1), [&](double x, double y) {
            return mix(arm, scaled(arm, 0.6), line.nearest(x, y).along);
        });
    }
    cornerMarks(c);
}

// A shaded ball with loxodromes running from pole to pole.
void drawSphere(Canvas& c) {
    const Pt centre{16, 16};
    const double radius = 12.6;
    const double tilt = 0.6;  // the north pole leans towards the viewer, radians
    const Rgb base{0.55, 0.75, 1.00};
    // Lambert plus a white highlight, for a unit normal in view space (y up,
    // z towards the viewer).
    const auto shade = [](const Rgb& colour, double nx, double ny, double nz) {
        const double lx = -0.45, ly = 0.55, lz = 0.70;
        const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
        const double hx = lx, hy = ly, hz = lz + 1;
        const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
        const double highlight = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 24);
        return mix(scaled(colour, 0.22 + 0.78 * diffuse), Rgb{1, 1, 1}, 0.8 * highlight);
    };
    const auto normalAt = [&](double x, double y) {
        const double nx = (x - centre.x) / radius, ny = (centre.y - y) / radius;
        return std::array{nx, ny, std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny))};
    };
    c.fill(disc(centre, radius), [&](double x, double y) {
        const auto n = normalAt(x, y);
        return shade(base, n[0], n[1], n[2]);
    });
    const Rgb strokeColour{0.10, 0.18, 0.45};
    for (int k = 0; k < 6; ++k) {
        std::vector<Pt> points;
        const auto flush = [&] {
            if (points.size() > 1) {
                const Polyline line(points);
                c.fill(stroke(line, 1.0), [&](double x, double y) {
                    const auto n = normalAt(x, y);
                    return shade(strokeColour, n[0], n[1], n[2]);
                });
            }
            points.clear();
        };
        for (double phi = 0.05; phi < pi - 0.05; phi += 0.02) {
            const double lambda = 2 * pi * k / 6 + 1.1 * std::log(std::tan(phi / 2));
            const double px = std::sin(phi) * std::cos(lambda);
            const double py = std::sin(phi) * std::sin(lambda);
            const double pz = std::cos(phi);
            const double up = pz * std::cos(tilt) - py * std::sin(tilt);
            const double depth = pz * std::sin(tilt) + py * std::cos(tilt);
            if (depth < 0.08) {
                flush();
                continue;
            }
            points.push_back({centre.x + radius * px, centre.y - radius * up});
        }
        flush();
    }
    cornerMarks(c);
}

void strokes(Canvas& c, const std::vector<std::vector<Pt>>& paths, double width) {
    for (const auto& p : paths)
        c.fill(stroke(Polyline(p), width), solid(black), Canvas::Edge::hard);
}

// Points of a circular arc, angles in radians, y downwards.
std::vector<Pt> arc(Pt centre, double r, double from, double to, int steps = 24) {
    std::vector<Pt> points;
    for (int i = 0; i <= steps; ++i) {
        const double a = from + (to - from) * i / steps;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return points;
}

// The letter x as two crossing strokes with small serifs, in a box.
void letterX(Canvas& c, double x0, double y0, double x1, double y1, double width) {
    const double serif = (x1 - x0) * 0.22;
    strokes(c,
            {{{x0, y0}, {x1, y1}},
             {{x1, y0}, {x0, y1}},
             {{x0 - serif, y0}, {x0 + serif, y0}},
             {{x1 - serif, y0}, {x1 + serif, y0}},
             {{x0 - serif, y1}, {x0 + serif, y1}},
             {{x1 - serif, y1}, {x1 + serif, y1}}},
            width);
}

void drawSqrt(Canvas& c) {
    strokes(c, {{{3.5, 19}, {7, 16.5}, {11.5, 27.5}, {16.5, 4.5}, {29.5, 4.5}}}, 2.0);
    letterX(c, 18.5, 11.5, 26.5, 25.5, 2.0);
}

void drawLinear(Canvas& c) {
    letterX(c, 8.5, 6.5, 23.5, 25.5, 2.6);
}

void drawSquare(Canvas& c) {
    letterX(c, 4.5, 11.5, 17.5, 27.5, 2.4);
    // A superscript 2: a hook, a diagonal and a foot.
    std::vector<Pt> two = arc({24.5, 6.5}, 3.3, pi * 1.05, pi * 2.2, 16);
    two.push_back({21, 15});
    two.push_back({28.5, 15});
    strokes(c, {two}, 1.8);
}

// The square's outline inside a one-pixel transparent margin.
Shape iconSquare() {
    return box(1, 1, 31, 31);
}

// Irregular green spiral texture: each point of a sunflower pattern joined to
// its nearest neighbours, as the adaptive search does zone by zone.
void drawAdaptiveSpirals(Canvas& c) {
    c.fill(iconSquare(), [](double x, double y) {
        const double n = noise(x * 0.7, y * 0.7, 11);
        return mix(Rgb{0.02, 0.07, 0.03}, Rgb{0.08, 0.22, 0.10}, n);
    });
    std::vector<Pt> seeds;
    for (int k = 0; k < 190; ++k) {
        const double r = 1.65 * std::sqrt(k + 0.5);
        const double a = k * goldenAngle;
        seeds.push_back({16 + r * std::cos(a) + 0.5 * (hash01(k, 1, 5) - 0.5),
                         16 + r * std::sin(a) + 0.5 * (hash01(k, 2, 5) - 0.5)});
    }
    const Shape inside = iconSquare();
    for (std::size_t k = 0; k < seeds.size(); ++k) {
        std::vector<std::pair<double, std::size_t>> byDistance;
        for (std::size_t m = 0; m < seeds.size(); ++m)
            if (m != k)
                byDistance.push_back(
                    {std::hypot(seeds[m].x - seeds[k].x, seeds[m].y - seeds[k].y), m});
        std::partial_sort(byDistance.begin(), byDistance.begin() + 2, byDistance.end());
        for (int e = 0; e < 2; ++e) {
            const Polyline link({seeds[k], seeds[byDistance[e].second]});
            const double tone = hash01(static_cast<int>(k), e, 7);
            c.fill(both(inside, stroke(link, 0.75)), [&](double x, double y) {
                const double n = noise(x * 0.9, y * 0.9, 3);
                return mix(Rgb{0.10, 0.45, 0.12}, Rgb{0.45, 0.95, 0.35}, 0.5 * tone + 0.5 * n);
            });
        }
    }
}

// Regular diagonal bands, dark and red, shifting hue across the bands and lit
// from the upper left.
void drawFixedSpirals(Canvas& c) {
    c.fill(iconSquare(), [](double x, double y) {
        const double band = 0.5 + 0.5 * std::cos(2 * pi * (x + y) / 6.0);
        const double across = (x - y + 30) / 60.0;  // 0 at the lower left, 1 at the upper right
        const Rgb dark{0.16 + 0.06 * across, 0.03, 0.08 - 0.04 * across};
        const Rgb red{1.00 - 0.25 * across, 0.10 + 0.08 * across, 0.10};
        const double light = 1.05 - 0.3 * (x + y) / 62;  // lit from the upper left
        return scaled(mix(dark, red, band), light);
    });
}

// A lattice of two line families, wound around the icon's centre by an angle
// growing with the distance from it, as the spiral families of a sunflower
// are. Lattice space is turned back by that angle.
constexpr double swirl = 0.035;                           // radians per pixel of radius
constexpr std::array<double, 2> familyNormals{0.5, 2.1};  // radians

Pt toLattice(double x, double y) {
    const double dx = x - 16, dy = y - 16, r = std::hypot(dx, dy);
    const double a = std::atan2(dy, dx) - swirl * r;
    return {r * std::cos(a), r * std::sin(a)};
}

Pt fromLattice(const Pt& u) {
    const double r = std::hypot(u.x, u.y), a = std::atan2(u.y, u.x) + swirl * r;
    return {16 + r * std::cos(a), 16 + r * std::sin(a)};
}

// The lattice lines as curves on the icon, `spacing` pixels apart.
std::vector<Polyline> latticeLines(double spacing) {
    std::vector<Polyline> lines;
    for (const double normal : familyNormals) {
        const Pt n{std::cos(normal), std::sin(normal)}, along{-n.y, n.x};
        for (int m = -4; m <= 4; ++m) {
            std::vector<Pt> points;
            for (double t = -22; t <= 22; t += 0.25)
                points.push_back(fromLattice(
                    {m * spacing * n.x + t * along.x, m * spacing * n.y + t * along.y}));
            lines.emplace_back(points);
        }
    }
    return lines;
}

void drawLatticeLines(Canvas& c, const Shape& clip, double spacing) {
    for (const Polyline& line : latticeLines(spacing))
        c.fill(both(clip, thinStroke(line)), solid(black), Canvas::Edge::centre);
}

void drawLines(Canvas& c) {
    drawLatticeLines(c, disc({16, 16}, 14.8), 4.6);
}

// The cells between the lines of the lattice, coloured from six colours so
// that neighbours differ.
void drawPolygons(Canvas& c) {
    constexpr double spacing = 6.5;
    const std::array<Rgb, 6> colours{Rgb{0.95, 0.20, 0.15}, Rgb{1.00, 0.75, 0.10},
                                     Rgb{0.30, 0.80, 0.25}, Rgb{0.15, 0.65, 0.95},
                                     Rgb{0.55, 0.30, 0.90}, Rgb{0.95, 0.45, 0.75}};
    const Shape round = disc({16, 16}, 14.8);
    c.fill(
        round,
        [&](double x, double y) {
            const Pt u = toLattice(x, y);
            const auto cell = [&](double normal) {
                return static_cast<int>(
                    std::floor((u.x * std::cos(normal) + u.y * std::sin(normal)) / spacing));
            };
            const int i = cell(familyNormals[0]), j = cell(familyNormals[1]);
            return colours[((i * 2 + j * 3) % 6 + 6) % 6];
        },
        Canvas::Edge::hard);
    drawLatticeLines(c, round, spacing);
}

// Red 3 x 3 dots on a sunflower pattern, never touching each other.
void drawPoints(Canvas& c) {
    std::vector<std::pair<int, int>> placed;
    for (int k = 0; k < 40; ++k) {
        const double r = 3.0 * std::sqrt(k + 0.6);
        if (r > 12.5) break;
        const int x = static_cast<int>(std::lround(16 + r * std::cos(k * goldenAngle)));
        const int y = static_cast<int>(std::lround(16 + r * std::sin(k * goldenAngle)));
        const bool clear = std::none_of(placed.begin(), placed.end(), [&](const auto& p) {
            return std::abs(p.first - x) < 4 && std::abs(p.second - y) < 4;
        });
        if (!clear) continue;
        placed.push_back({x, y});
        c.fill(box(x - 1, y - 1, x + 2, y + 2), solid({0.90, 0.05, 0.05}), Canvas::Edge::hard);
    }
    cornerMarks(c);
}

// Seven hue bands with a light top edge, one pixel clear above and below.
void drawFlowOffsetStrip(Canvas& c) {
    c.fill(box(0, 1, 42, 11), [](double x, double y) {
        const int band = static_cast<int>(x / 6);
        const double within = (x - band * 6) / 6;
        const double value = 1.0 - 0.35 * (y - 1) / 10;
        return hsv(band / 7.0 + 0.03 * within, 0.85 - 0.2 * (1 - within), value);
    });
}

// A disc of colour regions wound around its centre.
void drawColourFlow(Canvas& c) {
    const Pt centre{16, 16};
    c.fill(disc(centre, 14.8), [&](double x, double y) {
        const double dx = x - centre.x, dy = y - centre.y;
        const double r = std::hypot(dx, dy) / 14.8;
        const double a = std::atan2(dy, dx) / (2 * pi);
        const double hue = 2 * a + 1.3 * r + 0.08 * std::sin(6 * pi * r);
        const double light = 0.75 + 0.25 * clamp01(0.5 - 0.5 * (dx + dy) / 21);
        return hsv(hue, 0.55 + 0.4 * r, light);
    });
}

// Ten squares from 1 x 1 to 10 x 10 (or bars 10 high) three pixels apart,
// the tenth ending one pixel from the right edge; all end on row 10.
void drawWedge(Canvas& c, bool squares) {
    double x = 1;
    for (int size = 1; size <= 10; ++size) {
        const double top = squares ? 11 - size : 1;
        c.fill(box(x, top, x + size, 11), solid(black), Canvas::Edge::hard);
        x += size + 3;
    }
}

// A coiled spiral: a green tube with a dark edge, darkest at its inner end.
void drawMarkerColour(Canvas& c) {
    std::vector<Pt> points;
    for (double t = 0.6; t <= 4.6 * pi; t += 0.05) {
        const double r = 1.0 + 0.93 * t;
        points.push_back({16 + r * std::cos(t), 16 + r * std::sin(t)});
    }
    const Polyline coil(points);
    c.fill(stroke(coil, 3.6), [&](double x, double y) {
        return mix(Rgb{0.02, 0.10, 0.04}, Rgb{0.05, 0.25, 0.08}, coil.nearest(x, y).along);
    });
    c.fill(stroke(coil, 2.0), [&](double x, double y) {
        const auto n = coil.nearest(x, y);
        const Rgb green = mix(Rgb{0.10, 0.40, 0.12}, Rgb{0.45, 1.00, 0.40}, n.along);
        return scaled(green, 1.0 - 0.35 * n.distance);
    });
}

// Flat against smooth shading of the same ramp, split by a zigzag: the left
// panel in two flat facets (upper and lower), the right in four graded tones,
// light to dark from top to bottom in bands of equal height. The zigzag is
// drawn with smooth edges; its blends with the six tones are the picture's
// other colours.
void drawFlatSmooth(Canvas& c) {
    const auto boundary = [](double y) {
        const double phase = y / 7.5 - std::floor(y / 7.5);
        return 16 + 3.0 * (std::abs(phase * 2 - 1) - 0.5) * 2;
    };
    const Shape left = [=](double x, double y) { return x < boundary(y); };
    const Shape right = [=](double x, double y) { return x >= boundary(y); };
    c.fill(
        both(iconSquare(), left),
        [](double, double y) {
            return y < 16 ? Rgb{0.70, 0.82, 0.97} : Rgb{0.22, 0.33, 0.66};
        },
        Canvas::Edge::centre);
    const std::array<Rgb, 4> tones{Rgb{0.92, 0.96, 1.00}, Rgb{0.55, 0.70, 0.95},
                                   Rgb{0.28, 0.42, 0.78}, Rgb{0.08, 0.14, 0.40}};
    c.fill(
        both(iconSquare(), right),
        [&](double, double y) {
            const int band = static_cast<int>((y - 1) / 30 * tones.size());  // rows 1 to 30
            return tones[std::min<std::size_t>(band, tones.size() - 1)];
        },
        Canvas::Edge::centre);
    std::vector<Pt> zigzag;
    for (double y = 1; y <= 31; y += 0.25) zigzag.push_back({boundary(y), y});
    c.fill(both(iconSquare(), stroke(Polyline(zigzag), 0.9)), solid({0.05, 0.05, 0.10}));
}

// A light bulb: glass globe, neck, screw base and tip, lit from the upper
// left. The glass grades from its core to its rim around a point up and left
// of the globe's centre, with a highlight spot further up and left.
struct BulbLook {
    Rgb core, rim;
    Rgb highlight;
    double highlightStrength;  // 0..1, the highlight's share at its centre
    double highlightRadius;    // in globe radii
    Rgb filament;
    Rgb metalLight, metalDark;
};

void drawBulb(Canvas& c, const BulbLook& look) {
    const Pt centre{16, 11.5};
    const double radius = 10.3;
    const Shape globe = disc(centre, radius);
    const Shape neck = polygon({{9.5, 17}, {22.5, 17}, {20.5, 23.5}, {11.5, 23.5}});
    const Paint glass = [&](double x, double y) {
        // u right, v down, 0 at the globe's centre, 1 at its radius.
        const double u = (x - centre.x) / radius, v = (y - centre.y) / radius;
        const Rgb colour =
            mix(look.core, look.rim, smoothstep(0.0, 1.25, std::hypot(u + 0.17, v + 0.23)));
        const double spot = std::hypot(u + 0.42, v + 0.45);
        return mix(colour, look.highlight,
                   look.highlightStrength * (1 - smoothstep(0.0, look.highlightRadius, spot)));
    };
    c.fill([&](double x, double y) { return globe(x, y) || neck(x, y); }, glass);
    // The filament: two wires up from the neck and a coil between them.
    std::vector<Pt> wire{{14, 22}, {14, 14}};
    for (int k = 0; k <= 8; ++k) wire.push_back({14 + 0.5 * k, k % 2 ? 12.2 : 13.6});
    wire.push_back({18, 14});
    wire.push_back({18, 22});
    c.fill(stroke(Polyline(wire), 0.8), solid(look.filament));
    // The screw base: metal bands shaded across, grooves darker.
    c.fill(box(11, 23, 21, 29), [&](double x, double y) {
        const double across = std::sin(pi * std::pow((x - 11) / 10, 0.8));
        const bool groove = static_cast<int>(std::floor(y - 23)) % 2 == 1;
        const Rgb metal =
            scaled(mix(look.metalDark, look.metalLight, 0.2 + 0.8 * across), 1.0 - 0.04 * (y - 23));
        return groove ? scaled(metal, 0.7) : metal;
    });
    c.fill(polygon({{12.5, 29}, {19.5, 29}, {17.5, 31}, {14.5, 31}}), [&](double x, double) {
        return scaled(look.metalDark, 0.45 + 0.3 * std::sin(pi * (x - 12.5) / 7));
    });
}

void drawBulbOn(Canvas& c) {
    drawBulb(c, {{1.00, 1.00, 0.86},
                 {0.90, 0.78, 0.34},
                 {1, 1, 1},
                 0.9,
                 0.32,
                 {0.95, 0.50, 0.05},
                 {0.92, 0.90, 0.82},
                 {0.50, 0.47, 0.40}});
}

void drawBulbOff(Canvas& c) {
    drawBulb(c, {{0.72, 0.71, 0.66},
                 {0.38, 0.38, 0.36},
                 {0.85, 0.85, 0.82},
                 0.7,
                 0.28,
                 {0.30, 0.28, 0.25},
                 {0.62, 0.61, 0.58},
                 {0.30, 0.29, 0.27}});
}

// A stroke font of the few glyphs the logo needs. Units: cap height 1,
// baseline 0, y upwards; each glyph is some paths and an advance.
struct Glyph {
    std::vector<std::vector<Pt>> paths;
    double advance;
};

std::vector<Pt> ellipsePath(Pt c, double rx, double ry) {
    std::vector<Pt> points;
    for (int i = 0; i <= 48; ++i) {
        const double a = 2 * pi * i / 48;
        points.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return points;
}

Glyph glyph(char ch) {
    switch (ch) {
        case 'Q':
            return {{ellipsePath({0.40, 0.5}, 0.37, 0.5), {{0.50, 0.18}, {0.86, -0.14}}}, 0.98};
        case 'u': {
            std::vector<Pt> bowl{{0.05, 0.64}};
            for (int i = 0; i <= 16; ++i) {
                const double a = pi + pi * i / 16;
                bowl.push_back({0.27 + 0.22 * std::cos(a), 0.22 + 0.22 * std::sin(a)});
            }
            bowl.push_back({0.49, 0.64});
            return {{bowl, {{0.49, 0.64}, {0.49, 0.0}}}, 0.72};
        }
        case 'i':
            return {{{{0.08, 0.0}, {0.08, 0.64}}, {{0.08, 0.88}, {0.08, 0.88}}}, 0.34};
        case 'l':
            return {{{{0.08, 0.0}, {0.08, 1.04}}}, 0.34};
        case 'o':
            return {{ellipsePath({0.29, 0.32}, 0.27, 0.32)}, 0.74};
        case 'w':
            return {{{{0.0, 0.64}, {0.19, 0.0}, {0.38, 0.52}, {0.57, 0.0}, {0.76, 0.64}}}, 0.9};
        case '1':
            return {{{{0.04, 0.78}, {0.30, 1.0}, {0.30, 0.0}}}, 0.56};
        case '.':
            return {{{{0.08, 0.0}, {0.08, 0.0}}}, 0.34};
        case '0':
            return {{ellipsePath({0.30, 0.5}, 0.28, 0.5)}, 0.74};
        default:
            throw std::logic_error(std::string("no glyph for ") + ch);
    }
}

// Letters `text` with its baseline at `y`, starting at `x`, `cap` pixels high.
void letter(Canvas& c, const std::string& text, double x, double y, double cap, double width,
            const Paint& paint) {
    for (const char ch : text) {
        const Glyph g = glyph(ch);
        for (const auto& path : g.paths) {
            std::vector<Pt> points;
            for (const Pt& p : path) points.push_back({x + p.x * cap, y - p.y * cap});
            c.fill(stroke(Polyline(points), width), paint);
        }
        x += g.advance * cap;
    }
}

// On white: a sunflower head at the left, the program's name and version
// lettered at the right.
void drawLogo(Canvas& c) {
    c.fill(box(0, 0, 192, 64), solid({1, 1, 1}), Canvas::Edge::hard);
    const Pt centre{32, 32};
    // Two rings of petals, the back ring darker and offset by half a petal.
    constexpr int petals = 21;
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < petals; ++k) {
            const double a = 2 * pi * (k + 0.5 * ring) / petals;
            const double ca = std::cos(a), sa = std::sin(a);
            const double mid = 20.5 - 1.5 * ring;
            const Shape petal = [=](double x, double y) {
                const double dx = x - centre.x, dy = y - centre.y;
                const double along = dx * ca + dy * sa - mid, across = -dx * sa + dy * ca;
                const double u = along / 9.5, v = across / 3.6;
                return u * u + v * v <= 1;
            };
            c.fill(petal, [=](double x, double y) {
                const double r = std::hypot(x - centre.x, y - centre.y);
                const Rgb colour =
                    mix(Rgb{0.95, 0.60, 0.02}, Rgb{1.00, 0.90, 0.15}, smoothstep(12, 27, r));
                return ring == 0 ? scaled(colour, 0.85) : colour;
            });
        }
    c.fill(disc(centre, 13.2), [&](double x, double y) {
        const double r = std::hypot(x - centre.x, y - centre.y) / 13.2;
        return mix(Rgb{0.20, 0.09, 0.02}, Rgb{0.42, 0.22, 0.05}, r);
    });
    for (int k = 0; k < 130; ++k) {
        const double r = 12.4 * std::sqrt((k + 0.5) / 130);
        const double a = k * goldenAngle;
        c.fill(disc({centre.x + r * std::cos(a), centre.y + r * std::sin(a)}, 0.75),
               solid(mix(Rgb{0.55, 0.30, 0.05}, Rgb{0.85, 0.55, 0.10}, r / 12.4)));
    }
    letter(c, "Quillow", 72, 33, 24, 3.4, solid({0.10, 0.38, 0.14}));
    letter(c, "1.0", 142, 57, 16, 2.8, solid({0.55, 0.32, 0.05}));
}

// ------------------------------------------------------ colour reduction

struct Indexed {
    std::vector<Rgb8> colours;  // every one used, all different
    std::vector<int> index;     // per pixel; -1 where transparent
};

using Histogram = std::map<Rgb8, long>;

// Gives `pixels` exactly `wanted` distinct colours when it has fewer, by
// moving single pixels of the most frequent colours to the nearest unused
// colour (a step of one in one channel: invisible).
void padColours(std::vector<std::optional<Rgb8>>& pixels, std::size_t wanted) {
    Histogram histogram;
    for (const auto& p : pixels)
        if (p) ++histogram[*p];
    while (histogram.size() < wanted) {
        const auto most =
            std::max_element(histogram.begin(), histogram.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        if (most == histogram.end() || most->second < 2)
            throw std::runtime_error("picture has too few opaque pixels for its colours");
        const Rgb8 from = most->first;
        std::optional<Rgb8> to;
        for (int step = 1; !to && step < 256; ++step)
            for (int channel = 0; channel < 3 && !to; ++channel)
                for (const int sign : {1, -1}) {
                    const int v = from[channel] + sign * step;
                    if (v < 0 || v > 255) continue;
                    Rgb8 candidate = from;
                    candidate[channel] = static_cast<std::uint8_t>(v);
                    if (!histogram.count(candidate)) {
                        to = candidate;
                        break;
                    }
                }
        // The last pixel of that colour in scan order moves.
        for (auto it = pixels.rbegin(); it != pixels.rend(); ++it)
            if (*it == from) {
                *it = *to;
                break;
            }
        --most->second;
        histogram[*to] = 1;
    }
}

// Median cut to exactly `wanted` boxes. Each split separates two boxes by a
// plane between distinct channel values, and each box's colour stays within
// its own bounds, so the final colours are all different.
Indexed reduce(std::vector<std::optional<Rgb8>> pixels, std::size_t wanted) {
    padColours(pixels, wanted);
    Histogram histogram;
    for (const auto& p : pixels)
        if (p) ++histogram[*p];
    using Entry = std::pair<Rgb8, long>;
    using Box = std::vector<Entry>;
    std::vector<Box> boxes{Box(histogram.begin(), histogram.end())};

    // Pixel-weighted sum of squared deviations along one channel.
    const auto spread = [](const Box& b, int channel) {
        double n = 0, sum = 0, sum2 = 0;
        for (const auto& [c, count] : b) {
            n += count;
            sum += double(c[channel]) * count;
            sum2 += double(c[channel]) * c[channel] * count;
        }
        return sum2 - sum * sum / n;
    };
    const auto error = [&](const Box& b) { return spread(b, 0) + spread(b, 1) + spread(b, 2); };

    while (boxes.size() < wanted) {
        std::size_t pick = boxes.size();
        double worst = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].size() > 1 && error(boxes[i]) > worst) {
                worst = error(boxes[i]);
                pick = i;
            }
        Box b = std::move(boxes[pick]);
        int channel = 0;
        for (int ch = 1; ch < 3; ++ch)
            if (spread(b, ch) > spread(b, channel)) channel = ch;
        std::sort(b.begin(), b.end(), [&](const Entry& x, const Entry& y) {
            return x.first[channel] < y.first[channel];
        });
        // Cut at the boundary between distinct values nearest the weighted median.
        long total = 0;
        for (const auto& e : b) total += e.second;
        std::size_t cut = 0;
        long below = 0, bestGap = -1;
        for (std::size_t i = 1; i < b.size(); ++i) {
            below += b[i - 1].second;
            if (b[i].first[channel] == b[i - 1].first[channel]) continue;
            const long gap = std::abs(total - 2 * below);
            if (bestGap < 0 || gap < bestGap) {
                bestGap = gap;
                cut = i;
            }
        }
        boxes[pick] = Box(b.begin(), b.begin() + static_cast<long>(cut));
        boxes.push_back(Box(b.begin() + static_cast<long>(cut), b.end()));
    }

    // Most used first, so the plainest keys go to the commonest colours.
    const auto weight = [](const Box& b) {
        long n = 0;
        for (const auto& e : b) n += e.second;
        return n;
    };
    std::stable_sort(boxes.begin(), boxes.end(),
                     [&](const Box& a, const Box& b) { return weight(a) > weight(b); });

    Indexed out;
    std::map<Rgb8, int> slot;
    for (const Box& b : boxes) {
        // A colour holding most of its box (a flat background) is kept
        // exactly; otherwise the box's mean stands for it.
        const auto mode = std::max_element(
            b.begin(), b.end(), [](const Entry& x, const Entry& y) { return x.second < y.second; });
        const long n = weight(b);
        Rgb8 colour = mode->first;
        if (2 * mode->second < n)
            for (int ch = 0; ch < 3; ++ch) {
                double sum = 0;
                for (const auto& [c, count] : b) sum += double(c[ch]) * count;
                colour[ch] = static_cast<std::uint8_t>(std::lround(sum / n));
            }
        for (const auto& e : b) slot[e.first] = static_cast<int>(out.colours.size());
        out.colours.push_back(colour);
    }
    for (const auto& p : pixels) out.index.push_back(p ? slot.at(*p) : -1);
    return out;
}

// ------------------------------------------------------------ source output

// Pixel keys: printable characters first (commonest colours get the plainest),
// then every other byte but the space, which only the transparent colour uses.
std::vector<unsigned char> keyOrder() {
    const std::string preferred =
        ".#+@$%&*=-;:>,<1234567890qwertyuiopasdfghjklzxcvbnmMNBVCXZASDFGHJKLPOIUYTREWQ!~^/"
        "()_`'][{}|";
    std::vector<unsigned char> keys(preferred.begin(), preferred.end());
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte != ' ' && std::find(keys.begin(), keys.end(), byte) == keys.end())
            keys.push_back(byte);
    }
    return keys;
}

// A byte inside a C string literal. Octal escapes take at most three digits,
// so an escape never swallows the character after it.
std::string escaped(unsigned char byte) {
    if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\' && byte != '?')
        return std::string(1, static_cast<char>(byte));
    char text[5];
    std::snprintf(text, sizeof text, "\\%03o", byte);
    return text;
}

// Writes `bytes` as adjacent string literals, each line within the column
// limit, breaking only between units of `unit` bytes (one colour of the map).
void writeLiteral(std::ostream& out, const std::string& bytes, std::size_t unit) {
    constexpr std::size_t room = 88;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); i += unit) {
        std::string piece;
        for (std::size_t k = i; k < std::min(i + unit, bytes.size()); ++k)
            piece += escaped(static_cast<unsigned char>(bytes[k]));
        if (!line.empty() && line.size() + piece.size() > room) {
            out << "    \"" << line << "\"\n";
            line.clear();
        }
        line += piece;
    }
    out << "    \"" << line << '"';
}

struct Icon {
    const char* name;
    int w, h;
    int colours;       // listed in the colour map, the transparent one included
    bool transparent;  // false only for the logo
    void (*draw)(Canvas&);
    const char* picture;
};

void drawPointSizeWedge(Canvas& c) {
    drawWedge(c, true);
}
void drawLineWidthWedge(Canvas& c) {
    drawWedge(c, false);
}

// In the order the objects are constructed.
const std::vector<Icon> icons{
    {"planeIcon", 32, 32, 114, true, drawPlane, "slanted disc with spiral strokes"},
    {"sphereIcon", 32, 32, 255, true, drawSphere, "shaded ball with curved strokes"},
    {"sqrtIcon", 32, 32, 2, true, drawSqrt, "square root of x"},
    {"linearIcon", 32, 32, 2, true, drawLinear, "x"},
    {"squareIcon", 32, 32, 2, true, drawSquare, "x squared"},
    {"adaptiveSpiralsIcon", 32, 32, 256, true, drawAdaptiveSpirals, "irregular green texture"},
    {"fixedSpiralsIcon", 32, 32, 256, true, drawFixedSpirals, "regular red diagonal bands"},
    {"linesIcon", 32, 32, 2, true, drawLines, "net of crossing lines"},
    {"polygonsIcon", 32, 32, 8, true, drawPolygons, "patchwork of four-sided cells"},
    {"pointsIcon", 32, 32, 3, true, drawPoints, "scattered red dots"},
    {"flowOffsetStrip", 42, 12, 73, true, drawFlowOffsetStrip, "bands of different hues"},
    {"colourFlowIcon", 32, 32, 255, true, drawColourFlow, "disc of swirling colours"},
    {"pointSizeWedge", 84, 12, 2, true, drawPointSizeWedge, "squares growing 1 to 10 pixels"},
    {"markerColourIcon", 32, 32, 122, true, drawMarkerColour, "coiled green spiral"},
    {"lineWidthWedge", 84, 12, 2, true, drawLineWidthWedge, "bars growing 1 to 10 pixels wide"},
    {"flatSmoothIcon", 32, 32, 30, true, drawFlatSmooth, "flat and graded panels"},
    {"bulbOnIcon", 32, 32, 230, true, drawBulbOn, "lit light bulb"},
    {"bulbOffIcon", 32, 32, 216, true, drawBulbOff, "unlit light bulb"},
    {"aboutLogo", 192, 64, 64, false, drawLogo, "sunflower head and the program's name"},
};

void writeIcon(std::ostream& out, const Icon& icon) {
    Canvas canvas(icon.w, icon.h);
    icon.draw(canvas);
    const auto pixels = canvas.pixels();
    const std::size_t opaque = static_cast<std::size_t>(icon.colours - (icon.transparent ? 1 : 0));
    const bool hasClear =
        std::any_of(pixels.begin(), pixels.end(), [](const auto& p) { return !p; });
    if (hasClear != icon.transparent)
        throw std::runtime_error(std::string(icon.name) +
                                 (hasClear ? " must be opaque" : " shows no transparent pixel"));
    const Indexed indexed = reduce(pixels, opaque);
    std::set<Rgb8> drawn;
    for (const auto& p : pixels)
        if (p) drawn.insert(*p);
    std::cout << icon.name << ": " << drawn.size() << " colours drawn, " << opaque
              << " opaque kept\n";

    // The transparent colour's bytes are never read: the toolkit shows the
    // background there.
    const std::vector<unsigned char> keys = keyOrder();
    if (indexed.colours.size() > keys.size()) throw std::logic_error("more colours than keys");
    std::string map;
    if (icon.transparent) map += std::string{' ', '\0', '\0', '\0'};
    for (std::size_t i = 0; i < indexed.colours.size(); ++i) {
        map += static_cast<char>(keys[i]);
        for (const auto v : indexed.colours[i]) map += static_cast<char>(v);
    }

    out << "// " << icon.name << ": " << icon.picture << ", " << icon.w << " x " << icon.h << ", "
        << icon.colours << " colours" << (icon.transparent ? "" : ", opaque") << ".\n";
    out << "const char* const " << icon.name << "Data[] = {\n";
    out << "    \"" << icon.w << ' ' << icon.h << " -" << icon.colours << " 1\",\n";
    writeLiteral(out, map, 4);
    out << ",\n";
    for (int y = 0; y < icon.h; ++y) {
        std::string row;
        for (int x = 0; x < icon.w; ++x) {
            const int k = indexed.index[y * icon.w + x];
            row += static_cast<char>(k < 0 ? ' ' : keys[k]);
        }
        writeLiteral(out, row, 1);
        out << ",\n";
    }
    out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icons <output .cpp>\n";
        return 2;
    }
    try {
        std::ostringstream text;
        text << "// The palette's and the About window's images as compressed colour-map\n"
                "// pixmaps: a header \"W H -COLOURS 1\", one string of four bytes per\n"
                "// colour (key, red, green, blue), then one string per row. In every image\n"
                "// but the logo the first colour, keyed by a space, is transparent.\n"
                "//\n"
                "// Generated by tools/make_icons.cpp: do not edit by hand. To change a\n"
                "// picture, edit its draw function there and run\n"
                "//   cmake --build <build dir> --target regenerate_icons\n"
                "// then commit both files.\n\n"
                "#include \"ui/Icons.h\"\n\n"
                "// clang-format off\n"
                "namespace {\n\n";
        for (const Icon& icon : icons) writeIcon(text, icon);
        text << "}  // namespace\n"
                "// clang-format on\n\n"
                "// One translation unit, so the objects are built in this order.\n";
        for (const Icon& icon : icons)
            text << "Fl_Pixmap " << icon.name << '(' << icon.name << "Data);\n";
        std::ofstream file(argv[1], std::ios::binary);
        file << text.str();
        if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "make_icons: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
