// make_app_icon: draws the application icon (a small growing phyllotaxis
// disc on a rounded tile, with one spiral family in each direction) and
// writes it three ways from one description of the picture:
//   - hicolor theme PNGs at the installed sizes and a scalable SVG, under
//     <icon dir>/hicolor/<size>/apps/org.example.Quillow.{png,svg};
//   - ui/AppIconPixels.cpp, the RGBA pixels of the sizes the program hands
//     the window manager, so the windows carry the same picture.
//
// The points are placed by the program's own point set (FibPointSet), so the
// icon shows the pattern the viewer grows. Small sizes get fewer points and
// lower spiral families, so the picture stays readable at 16 pixels.
//
// Edit the picture below and regenerate:
//   cmake --build <build dir> --target regenerate_app_icon
// then commit the regenerated files together with the change here. The output
// is byte-for-byte repeatable (no time stamps; fixed zlib level).

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "phyllotaxis/FibPointSet.h"
#include "phyllotaxis/SpiralFamily.h"

namespace {

const char* const kIconName = "org.example.Quillow";
constexpr std::array kPngSizes{16, 24, 32, 48, 64, 128, 256};
constexpr std::array kWindowSizes{16, 32, 48};  // also listed in ui/AppIconPixels.h
constexpr int kSvgSize = 256;                   // the SVG's view box, in its own units

// Straight (not premultiplied) colour, channels in 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

struct Pt {
    double x = 0, y = 0;  // icon units: the square 0..1, y growing downwards
};

struct RoundedSquare {
    double inset, cornerRadius;
    Rgba fill;
};
struct Circle {
    Pt centre;
    double radius;
    Rgba fill;
};
// An open path stroked with round caps and joins.
struct Stroke {
    std::vector<Pt> points;
    double width;
    Rgba colour;
};
using Shape = std::variant<RoundedSquare, Circle, Stroke>;

// How much of the pattern a size shows.
struct Detail {
    int points;        // of the pattern, newest at the centre
    unsigned familyA;  // Fibonacci indices of the two spiral families
    unsigned familyB;
    double lineWidth;  // icon units
    bool dots;         // seeds drawn over the spirals
};

Detail detailFor(int pixels) {
    if (pixels <= 24) return {21, 4, 5, 0.07, false};  // 3 and 5 spirals
    if (pixels <= 48) return {34, 5, 6, 0.045, true};  // 5 and 8
    return {89, 6, 7, 0.03, true};                     // 8 and 13
}

const Rgba kSky{0.50, 0.70, 0.90};      // the viewer's own background
const Rgba kSkyEdge{0.20, 0.36, 0.58};  // tile outline
const Rgba kDisc{0.99, 0.95, 0.78};     // the pattern's ground
const Rgba kFamilyA{0.85, 0.30, 0.10};  // one direction of spirals
const Rgba kFamilyB{0.16, 0.52, 0.24};  // the other
const Rgba kSeed{0.30, 0.18, 0.08};

// A Catmull-Rom curve through the points (end points repeated), eight
// pieces per span: the spirals read as curves even at a few pixels.
std::vector<Pt> smooth(const std::vector<Pt>& p) {
    std::vector<Pt> out{p.front()};
    const auto get = [&](std::ptrdiff_t i) {
        return p[std::size_t(std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(p.size()) - 1))];
    };
    for (std::ptrdiff_t i = 0; i + 1 < std::ptrdiff_t(p.size()); ++i) {
        const Pt a = get(i - 1), b = get(i), c = get(i + 1), e = get(i + 2);
        for (int k = 1; k <= 8; ++k) {
            const double t = k / 8.0, t2 = t * t, t3 = t2 * t;
            const auto blend = [&](double pa, double pb, double pc, double pe) {
                return 0.5 * (2 * pb + (pc - pa) * t + (2 * pa - 5 * pb + 4 * pc - pe) * t2 +
                              (3 * pb - pa - 3 * pc + pe) * t3);
            };
            out.push_back({blend(a.x, b.x, c.x, e.x), blend(a.y, b.y, c.y, e.y)});
        }
    }
    return out;
}

// The picture for an icon of `pixels` pixels, back to front.
std::vector<Shape> artwork(int pixels) {
    const Detail d = detailFor(pixels);
    const Pt centre{0.5, 0.5};
    const double patternRadius = 0.37;

    FibPointSet set;
    set.setCount(d.points);
    set.advance(0.0);             // the first point, age 0
    set.advance(d.points - 1.0);  // all the others: ages 0 .. points - 1
    const auto at = [&](int i) {
        const Vec<double, 3>& p = set.position(i);
        return Pt{centre.x + patternRadius * p[0], centre.y - patternRadius * p[1]};
    };

    std::vector<Shape> shapes;
    // The tile, its outline half a pixel plus 1 % of the icon wide.
    shapes.push_back(RoundedSquare{0.03, 0.2, kSkyEdge});
    shapes.push_back(RoundedSquare{0.03 + 0.5 / pixels + 0.01, 0.19, kSky});
    shapes.push_back(Circle{centre, patternRadius + 0.55 * d.lineWidth + 0.035, kDisc});

    // A family of step F is F spirals, through ring positions s, s + F,
    // s + 2F, ... for s = 0 .. F - 1; the two families wind opposite ways.
    for (const auto& [index, colour] : {std::pair{d.familyA, kFamilyA}, {d.familyB, kFamilyB}}) {
        const int step = fibonacci(index);
        for (int s = 0; s < step; ++s) {
            std::vector<Pt> chain;
            for (int i = s; i < d.points; i += step) chain.push_back(at(i));
            if (chain.size() > 1) shapes.push_back(Stroke{smooth(chain), d.lineWidth, colour});
        }
    }
    if (d.dots) {
        // Mean distance between neighbouring seeds (the density is uniform);
        // seeds grow as they move out from the centre.
        const double spacing = patternRadius * std::sqrt(std::numbers::pi / d.points);
        for (int i = 0; i < d.points; ++i) {
            const double r = std::hypot(at(i).x - centre.x, at(i).y - centre.y) / patternRadius;
            shapes.push_back(Circle{at(i), spacing * (0.16 + 0.14 * r), kSeed});
        }
    }
    return shapes;
}

// ------------------------------------------------------------ rasterising

double segmentDistance(const Pt& p, const Pt& a, const Pt& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t =
        len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Signed distance from p to a shape's edge, negative inside, in icon units.
// Exact (not an estimate), so a pixel whose centre lies farther from the
// edge than half its diagonal is wholly inside or outside.
struct SignedDistance {
    const Pt& p;
    double operator()(const RoundedSquare& s) const {
        const double r = s.cornerRadius, straight = 0.5 - s.inset - r;
        const double qx = std::abs(p.x - 0.5) - straight, qy = std::abs(p.y - 0.5) - straight;
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) -
               r;
    }
    double operator()(const Circle& c) const {
        return std::hypot(p.x - c.centre.x, p.y - c.centre.y) - c.radius;
    }
    double operator()(const Stroke& s) const {
        double d = segmentDistance(p, s.points[0], s.points[0]);
        for (std::size_t i = 1; i < s.points.size(); ++i)
            d = std::min(d, segmentDistance(p, s.points[i - 1], s.points[i]));
        return d - s.width / 2;
    }
};

Rgba colourOf(const Shape& shape) {
    return std::visit(
        [](const auto& s) {
            if constexpr (requires { s.fill; })
                return s.fill;
            else
                return s.colour;
        },
        shape);
}

// Straight RGBA, rows top first, each shape's coverage from 8 x 8 samples
// per pixel (only where the pixel straddles its edge) composited over what
// lies below.
std::vector<std::uint8_t> rasterise(const std::vector<Shape>& shapes, int size) {
    constexpr int n = 8;
    const double halfDiagonal = 0.7072 / size;
    std::vector<std::array<double, 4>> acc(std::size_t(size) * size);  // premultiplied
    for (const Shape& shape : shapes) {
        const Rgba c = colourOf(shape);
        for (int j = 0; j < size; ++j)
            for (int i = 0; i < size; ++i) {
                const Pt centre{(i + 0.5) / size, (j + 0.5) / size};
                const double d = std::visit(SignedDistance{centre}, shape);
                if (d > halfDiagonal) continue;
                int hits = n * n;
                if (d >= -halfDiagonal) {
                    hits = 0;
                    for (int b = 0; b < n; ++b)
                        for (int a = 0; a < n; ++a) {
                            const Pt p{(i + (a + 0.5) / n) / size, (j + (b + 0.5) / n) / size};
                            if (std::visit(SignedDistance{p}, shape) <= 0) ++hits;
                        }
                    if (hits == 0) continue;
                }
                const double cover = c.a * hits / double(n * n);
                auto& dst = acc[std::size_t(j) * size + i];
                dst = {c.r * cover + dst[0] * (1 - cover), c.g * cover + dst[1] * (1 - cover),
                       c.b * cover + dst[2] * (1 - cover), cover + dst[3] * (1 - cover)};
            }
    }
    std::vector<std::uint8_t> out;
    out.reserve(acc.size() * 4);
    for (const auto& px : acc) {
        const double alpha = px[3];
        for (int k = 0; k < 3; ++k)
            out.push_back(alpha > 0
                              ? std::uint8_t(std::lround(std::clamp(px[k] / alpha, 0.0, 1.0) * 255))
                              : 0);
        out.push_back(std::uint8_t(std::lround(alpha * 255)));
    }
    return out;
}

// ------------------------------------------------------------ file formats

void put32(std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 0xff);
}

void chunk(std::string& png, const char* type, const std::string& data) {
    put32(png, std::uint32_t(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    put32(png,
          std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// An 8-bit RGBA PNG with no ancillary chunks (so no time stamp).
std::string png(const std::vector<std::uint8_t>& rgba, int size) {
    std::string raw;
    for (int y = 0; y < size; ++y) {
        raw += '\0';  // filter: none
        raw.append(reinterpret_cast<const char*>(rgba.data()) + std::size_t(y) * size * 4,
                   std::size_t(size) * 4);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9) != Z_OK)
        throw std::runtime_error("zlib failed");
    packed.resize(packedSize);

    std::string header;
    put32(header, std::uint32_t(size));
    put32(header, std::uint32_t(size));
    header += std::string{8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");
    return out;
}

std::string hex(const Rgba& c) {
    std::ostringstream s;
    s << '#' << std::hex << std::setfill('0');
    for (const double v : {c.r, c.g, c.b}) s << std::setw(2) << std::lround(v * 255);
    return s.str();
}

std::string svg(const std::vector<Shape>& shapes) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(2);
    const double k = kSvgSize;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSvgSize << "\" height=\""
      << kSvgSize << "\" viewBox=\"0 0 " << kSvgSize << ' ' << kSvgSize << "\">\n"
      << "  <title>Quillow</title>\n";
    for (const Shape& shape : shapes) {
        if (const auto* r = std::get_if<RoundedSquare>(&shape)) {
            s << "  <rect x=\"" << r->inset * k << "\" y=\"" << r->inset * k << "\" width=\""
              << (1 - 2 * r->inset) * k << "\" height=\"" << (1 - 2 * r->inset) * k << "\" rx=\""
              << r->cornerRadius * k << "\" fill=\"" << hex(r->fill) << "\"/>\n";
        } else if (const auto* c = std::get_if<Circle>(&shape)) {
            s << "  <circle cx=\"" << c->centre.x * k << "\" cy=\"" << c->centre.y * k << "\" r=\""
              << c->radius * k << "\" fill=\"" << hex(c->fill) << "\"/>\n";
        } else if (const auto* p = std::get_if<Stroke>(&shape)) {
            s << "  <polyline fill=\"none\" stroke=\"" << hex(p->colour) << "\" stroke-width=\""
              << p->width * k << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"";
            for (std::size_t i = 0; i < p->points.size(); ++i)
                s << (i ? " " : "") << p->points[i].x * k << ',' << p->points[i].y * k;
            s << "\"/>\n";
        }
    }
    s << "</svg>\n";
    return s.str();
}

std::string pixelSource() {
    std::ostringstream s;
    s << "// The application icon's RGBA pixels (rows top first) at the sizes the\n"
         "// program hands the window manager.\n"
         "//\n"
         "// Generated by tools/make_app_icon.cpp together with the installed icons:\n"
         "// do not edit by hand. To change the picture, edit it there and run\n"
         "//   cmake --build <build dir> --target regenerate_app_icon\n"
         "// then commit the regenerated files.\n\n"
         "#include \"ui/AppIconPixels.h\"\n\n"
         "// clang-format off\n";
    for (const int size : kWindowSizes) {
        const auto rgba = rasterise(artwork(size), size);
        s << "const unsigned char appIcon" << size << "[" << size << " * " << size << " * 4] = {\n";
        for (std::size_t i = 0; i < rgba.size(); ++i)
            s << (i % 16 == 0 ? "    " : " ") << int(rgba[i]) << ',' << (i % 16 == 15 ? "\n" : "");
        s << "};\n";
    }
    s << "// clang-format on\n";
    return s.str();
}

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_app_icon <icon dir> <AppIconPixels.cpp>\n";
        return 2;
    }
    try {
        const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
        for (const int size : kPngSizes) {
            const std::string dir = std::to_string(size) + "x" + std::to_string(size);
            write(theme / dir / "apps" / (std::string(kIconName) + ".png"),
                  png(rasterise(artwork(size), size), size));
        }
        write(theme / "scalable" / "apps" / (std::string(kIconName) + ".svg"),
              svg(artwork(kSvgSize)));
        write(argv[2], pixelSource());
    } catch (const std::exception& e) {
        std::cerr << "make_app_icon: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
