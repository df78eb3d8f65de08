// quillow-export run as a user runs it. Its pictures against the viewer's own
// drawing of the same state (off-screen pixels, GL's feedback of what it
// draws), its tables against the model, its answers to bad input, and its
// promise to write a file whole or not at all.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "offscreen/OffscreenGL.h"
#include "phyllotaxis/ContactParastichies.h"
#include "tests/export/ExportTool.h"
#include "tests/export/ViewerFrame.h"
#include "tests/support/PngImage.h"
#include "view/Angles.h"

namespace fs = std::filesystem;

namespace {

// RGB rows top to bottom of what gl holds.
std::vector<std::uint8_t> screenRgb(const OffscreenGL& gl) {
    const auto rgba = gl.readPixels();
    std::vector<std::uint8_t> rgb;
    for (int y = gl.height() - 1; y >= 0; --y)
        for (int x = 0; x < gl.width(); ++x)
            for (int c = 0; c < 3; ++c)
                rgb.push_back(rgba[(std::size_t(y) * gl.width() + x) * 4 + c]);
    return rgb;
}

const Vec<float, 3> kBackground(0.5f, 0.7f, 0.9f);
const Vec<double, 3> kStartEye(0.0, 0.0, 3.0);

void noSettings(FibSurface&) {}

// At the viewer's size and state the picture is the viewer's, pixel for
// pixel: the default (the first frame of a full ring, start-up view), and a
// growing plane from another view with other colours and sizes.
TEST_F(ExportTool, PngIsTheViewersPicture) {
    ASSERT_EQ(run("-o default.png").status, 0);
    ViewerFrame viewer(noSettings, 0.1, 0, kStartEye);
    EXPECT_EQ(viewer.frame(), 998);  // 4181 points at the default speed
    EXPECT_EQ(viewer.surface().points.size(), 4181);
    OffscreenGL gl(1128, 666);
    viewer.render(gl, kBackground);
    const PngImage png = PngImage::read(file("default.png"));
    ASSERT_EQ(png.width, 1128);
    ASSERT_EQ(png.height, 666);
    EXPECT_EQ(differingPixels(png.rgb, screenRgb(gl)), 0);

    ASSERT_EQ(run("--plane --points 2584 --frames 300 --speed 0.3 --orbit 30,-50 --distance 2.5 "
                  "--line-colour marker --point-colour flow --polygon-colour '#40ff80' "
                  "--flat-polygons --point-size 4 --line-width 2 --period 0.5 "
                  "--background '#203040' --size 640x480 -o other.png")
                  .status,
              0);
    const Vec<double, 3> hpr(30.0 * std::numbers::pi / 180.0, -50.0 * std::numbers::pi / 180.0,
                             0.0);
    ViewerFrame other(
        [](FibSurface& s) {
            s.setSphereMapping(false);
            s.setPointCount(2584);
            s.useLineMarkerColour();
            s.usePointColourFlow();
            s.setPolygonColour(Vec<float, 3>(64 / 255.0f, 1.0f, 128 / 255.0f));
            s.setPolygonFlatShading(true);
            s.pointSize = 4;
            s.lineWidth = 2;
            s.setPeriod(0.5);
        },
        0.3, 300, -hprDirection(hpr) * 2.5);
    OffscreenGL small(640, 480);
    other.render(small, Vec<float, 3>(0x20 / 255.0f, 0x30 / 255.0f, 0x40 / 255.0f));
    const PngImage otherPng = PngImage::read(file("other.png"));
    ASSERT_EQ(otherPng.width, 640);
    EXPECT_LT(other.surface().points.size(), 2584);  // still growing
    EXPECT_EQ(differingPixels(otherPng.rgb, screenRgb(small)), 0);
    // Multisampled, the edges soften but the picture stays where it was.
    ASSERT_EQ(run("--samples 4 -o smooth.png").status, 0);
    const PngImage smooth = PngImage::read(file("smooth.png"));
    const int changed = differingPixels(smooth.rgb, png.rgb);
    EXPECT_GT(changed, 1000);
    EXPECT_LT(changed, 1128 * 666 / 2);
}

// What GL makes of one frame: its points, line segments and the polygons it
// keeps after culling, in window coordinates with their lit colours.
struct Feedback {
    struct Vertex {
        float x, y, r, g, b;
    };
    std::vector<Vertex> points;
    int lineSegments = 0;
    std::vector<Vec<float, 3>> lineColours;  // each segment's mean, as smooth shading blends it
    int polygons = 0;
};

Feedback feedback(ViewerFrame& frame, OffscreenGL& gl) {
    std::vector<GLfloat> buffer(8 << 20);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    frame.render(gl, kBackground);
    const int used = glRenderMode(GL_RENDER);
    Feedback f;
    constexpr int kVertex = 7;  // x, y, z, r, g, b, a
    for (int i = 0; i < used;) {
        const int token = int(buffer[i++]);
        if (token == GL_POINT_TOKEN) {
            const GLfloat* v = &buffer[i];
            f.points.push_back({v[0], v[1], v[3], v[4], v[5]});
            i += kVertex;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            ++f.lineSegments;
            const GLfloat* a = &buffer[i + 3];
            const GLfloat* b = &buffer[i + kVertex + 3];
            f.lineColours.push_back(Vec<float, 3>(a[0] + b[0], a[1] + b[1], a[2] + b[2]) * 0.5f);
            i += 2 * kVertex;
        } else if (token == GL_POLYGON_TOKEN) {
            i += 1 + int(buffer[i]) * kVertex;
            ++f.polygons;
        } else {
            ADD_FAILURE() << "feedback token " << token;
            break;
        }
    }
    EXPECT_GT(used, 0) << "feedback buffer too small";
    return f;
}

struct Svg {
    struct Circle {
        double x, y;
        unsigned r, g, b;
    };
    std::vector<Circle> circles;
    int polylines = 0, segments = 0, polygons = 0;
    std::vector<std::array<unsigned, 3>> segmentColours;  // each segment's stroke
};

Svg readSvg(const fs::path& path) {
    Svg svg;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        Svg::Circle c{};
        double radius = 0.0;
        if (std::sscanf(line.c_str(), "<circle cx=\"%lf\" cy=\"%lf\" r=\"%lf\" fill=\"#%2x%2x%2x\"",
                        &c.x, &c.y, &radius, &c.r, &c.g, &c.b) == 6)
            svg.circles.push_back(c);
        if (line.rfind("<polyline ", 0) == 0) {
            ++svg.polylines;
            const int segments = int(std::count(line.begin(), line.end(), ',')) - 1;
            svg.segments += segments;
            std::array<unsigned, 3> rgb{};
            const std::size_t stroke = line.find("stroke=\"#");
            if (stroke != std::string::npos &&
                std::sscanf(line.c_str() + stroke, "stroke=\"#%2x%2x%2x\"", &rgb[0], &rgb[1],
                            &rgb[2]) == 3)
                svg.segmentColours.insert(svg.segmentColours.end(), segments, rgb);
        }
        svg.polygons += line.rfind("<polygon ", 0) == 0;
    }
    return svg;
}

// On the plane the polygons lie under the lines and points, which are drawn
// whole: every pixel a line or a point covers is the same with the polygons
// drawn as without them. Face-on and oblique, thin and wide, at the edge and
// in the centre's small figures, where the spirals of a fixed family meet.
TEST_F(ExportTool, PlaneLinesAndPointsAreWholeOverThePolygons) {
    const char* const plane[] = {
        "--plane",
        "--plane --orbit 40,-35 --distance 2.2 --point-size 5 --line-width 2 --line-colour flow",
        "--plane --spirals fixed --line-families 21,34,55 --polygon-family 34 --line-colour marker "
        "--polygon-colour marker --flat-polygons --orbit -20,-60 --distance 2",
        "--plane --frames 400 --point-colour flow --orbit 0,-75 --distance 1.5 --size 700x500",
    };
    for (const char* options : plane) {
        SCOPED_TRACE(options);
        ASSERT_EQ(run(std::string(options) + " -o all.png").status, 0);
        ASSERT_EQ(run(std::string(options) + " --show lines,points -o over.png").status, 0);
        const PngImage all = PngImage::read(file("all.png"));
        const PngImage over = PngImage::read(file("over.png"));
        ASSERT_FALSE(all.rgb.empty());
        ASSERT_EQ(all.rgb.size(), over.rgb.size());
        const std::uint8_t* background = &over.rgb[0];  // the top left corner is clear
        int covered = 0, cut = 0, filled = 0;
        for (std::size_t i = 0; i < all.rgb.size(); i += 3) {
            const bool line = !std::equal(&over.rgb[i], &over.rgb[i] + 3, background);
            const bool same = std::equal(&over.rgb[i], &over.rgb[i] + 3, &all.rgb[i]);
            covered += line;
            cut += line && !same;
            filled += !line && !same;
        }
        EXPECT_EQ(cut, 0) << "of " << covered << " pixels of lines and points";
        // Worth looking at: many lines and points, and polygons around them.
        EXPECT_GT(covered, 20000);
        EXPECT_GT(filled, 50000);
    }
}

// The SVG holds what GL draws: every point, every line strip and every polygon
// GL keeps, and on the sphere the points and polygons that face the viewer,
// with the colours GL's lighting gives them. It is well-formed XML.
TEST_F(ExportTool, SvgHoldsWhatGLDraws) {
    OffscreenGL gl(1128, 666);
    for (bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere" : "plane");
        const std::string name = sphere ? "sphere.svg" : "plane.svg";
        // From a little further away than the start-up view, so that nothing
        // reaches beyond the picture's edges and GL clips nothing.
        ASSERT_EQ(run(std::string(sphere ? "" : "--plane ") + "--distance 3.6 -o " + name).status,
                  0);
        EXPECT_EQ(std::system(("xmllint --noout '" + file(name).string() + "'").c_str()), 0);
        const Svg svg = readSvg(file(name));

        ViewerFrame frame([sphere](FibSurface& s) { s.setSphereMapping(sphere); }, 0.1, 0,
                          Vec<double, 3>(0.0, 0.0, 3.6));
        const Feedback gl1 = feedback(frame, gl);
        const FibPointSet& points = frame.surface().points;
        // Where GL puts each point (GLU from GL's own matrices): the ones
        // inside the view are the feedback's, in drawing order.
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        std::size_t next = 0, k = 0;
        int facing = 0;
        for (int i = 0; i < points.size(); ++i) {
            const Vec<double, 3>& p = points.position(i);
            GLdouble wx, wy, wz;
            gluProject(p[0], p[1], p[2], modelview, projection, viewport, &wx, &wy, &wz);
            if (wx < 0 || wx > 1128 || wy < 0 || wy > 666) continue;
            ASSERT_LT(k, gl1.points.size());
            const Feedback::Vertex& v = gl1.points[k++];
            if (sphere && dot(p, frame.view().pos - p) <= 0.0) continue;
            ++facing;
            ASSERT_LT(next, svg.circles.size());
            const Svg::Circle& c = svg.circles[next++];
            EXPECT_NEAR(c.x, v.x, 0.01) << i;
            EXPECT_NEAR(c.y, 666 - v.y, 0.01) << i;
            EXPECT_NEAR(c.r, v.r * 255, 1.0) << i;
            EXPECT_NEAR(c.g, v.g * 255, 1.0) << i;
            EXPECT_NEAR(c.b, v.b * 255, 1.0) << i;
        }
        EXPECT_EQ(k, gl1.points.size());
        EXPECT_EQ(int(k), points.size());
        EXPECT_EQ(int(svg.circles.size()), facing);
        // The cap seen from 3.6 radii away holds (1 - 1/3.6) / 2 of the sphere.
        if (sphere) {
            EXPECT_NEAR(facing, points.size() * (1.0 - 1.0 / 3.6) / 2.0, 0.02 * points.size());
        }
        EXPECT_EQ(svg.polygons, gl1.polygons);
        // Every segment GL draws (on the sphere the far side's are left out).
        if (!sphere)
            EXPECT_EQ(svg.segments, gl1.lineSegments);
        else
            EXPECT_GT(svg.segments, gl1.lineSegments * 3 / 10);
        EXPECT_LT(svg.polylines, svg.segments / 5);  // strips, not single segments
    }
}

// Line colours, smooth shaded (each segment GL's blend of its two ends; the
// SVG strokes it with the mean) and flat, fixed grey and flowing: the SVG's
// stroke of every segment is the colour GL gives it.
TEST_F(ExportTool, SvgLineColoursAreGLs) {
    OffscreenGL gl(1128, 666);
    const struct {
        std::string args;
        std::function<void(FibSurface&)> settings;
    } cases[] = {
        {"--line-colour '#404040'",
         [](FibSurface& s) {
             s.setLineColour(Vec<float, 3>(0x40 / 255.0f, 0x40 / 255.0f, 0x40 / 255.0f));
         }},
        {"--line-colour flow", [](FibSurface& s) { s.useLineColourFlow(); }},
        {"--line-colour '#c08040' --flat-lines",
         [](FibSurface& s) {
             s.setLineColour(Vec<float, 3>(0xc0 / 255.0f, 0x80 / 255.0f, 0x40 / 255.0f));
             s.setLineFlatShading(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        ASSERT_EQ(run("--plane --distance 3.6 --show lines " + c.args + " -o lines.svg").status, 0);
        const Svg svg = readSvg(file("lines.svg"));
        ViewerFrame frame(
            [&c](FibSurface& s) {
                s.setSphereMapping(false);
                s.setPointsVisible(false);
                s.setPolygonsVisible(false);
                c.settings(s);
            },
            0.1, 0, Vec<double, 3>(0.0, 0.0, 3.6));
        const Feedback drawn = feedback(frame, gl);
        ASSERT_GT(drawn.lineSegments, 1000);
        ASSERT_EQ(svg.segmentColours.size(), drawn.lineColours.size());
        int differing = 0;
        for (std::size_t i = 0; i < drawn.lineColours.size(); ++i)
            for (int j = 0; j < 3; ++j)
                differing += std::abs(double(svg.segmentColours[i][j]) -
                                      double(drawn.lineColours[i][j]) * 255.0) > 1.0;
        EXPECT_EQ(differing, 0);
        // Not all black: the colours say something.
        EXPECT_GT(svg.segmentColours[drawn.lineColours.size() / 2][0], 0x10u);
    }
}

// The tables hold the model's adaptive families as drawn and its contact
// pairs, in CSV (file or standard output) and JSON.
TEST_F(ExportTool, FamiliesTablesHoldTheModelsFamilies) {
    for (bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere" : "plane");
        const std::string shape = sphere ? "--sphere" : "--plane";
        ASSERT_EQ(run(shape + " --families fam.json").status, 0);
        const Result csvOut = run(shape + " --families");
        ASSERT_EQ(csvOut.status, 0);
        ASSERT_EQ(run(shape + " --families fam.csv").status, 0);
        EXPECT_EQ(slurp(file("fam.csv")), csvOut.out);

        ViewerFrame frame([sphere](FibSurface& s) { s.setSphereMapping(sphere); }, 0.1, 0,
                          kStartEye);
        const FibSurface& s = frame.surface();
        const int n = s.points.size(), N = s.points.count();
        const auto doc = nlohmann::json::parse(slurp(file("fam.json")));
        EXPECT_EQ(doc["pattern"]["surface"], sphere ? "sphere" : "plane");
        EXPECT_EQ(doc["pattern"]["live"], 4181);

        const auto& rows = doc["spiral_families"];
        ASSERT_EQ(rows.size(), s.families.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SpiralFamily& f = s.families[i];
            EXPECT_EQ(rows[i]["k"], f.fib);
            EXPECT_EQ(rows[i]["step"], fibonacci(unsigned(f.fib)));
            EXPECT_EQ(rows[i]["first"], f.first);
            EXPECT_EQ(rows[i]["open"], f.last < 0);
            const int drawnLast = f.last >= 0 ? f.last
                                  : sphere    ? std::min(N - f.first - 1, n - 1)
                                              : n - 1;
            EXPECT_EQ(rows[i]["last"], drawnLast);
            const double zoneEnd = rows[i]["zone"][1];
            const Vec<double, 3>& end = s.points.position(drawnLast);
            EXPECT_NEAR(
                zoneEnd,
                sphere ? std::acos(end[2]) * 180 / std::numbers::pi : std::hypot(end[0], end[1]),
                1e-9);
        }
        // The families the viewer finds on a full ring: 5 up to 233 on the
        // disc, up to 144 on the sphere (the search stops at the equator).
        EXPECT_EQ(rows.back()["step"], sphere ? 144 : 233);

        const ContactParastichies contacts(s.points);
        const auto& pairs = doc["contact_pairs"];
        ASSERT_EQ(pairs.size(), contacts.runs().size());
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& r = contacts.runs()[i];
            EXPECT_EQ(pairs[i]["steps"][0], r.smaller);
            EXPECT_EQ(pairs[i]["steps"][1], r.larger);
            EXPECT_EQ(pairs[i]["first"], r.first);
            EXPECT_EQ(pairs[i]["last"], r.last);
        }
        // CSV: the same rows under two headers.
        const std::string csv = slurp(file("fam.csv"));
        EXPECT_NE(csv.find("k,step,first,last,open,mirrored,"), std::string::npos);
        EXPECT_NE(csv.find("\nsmaller,larger,first,last,"), std::string::npos);
        EXPECT_NE(csv.find(sphere ? "\n55,89," : "\n144,233,"), std::string::npos);
    }
}

// Bad input: one line naming the option and what it allows, status 2, and
// nothing written; a file that cannot be made, status 1.
TEST_F(ExportTool, BadInputIsToldInOneLine) {
    const struct {
        std::string args, message;
        int status = 2;
    } cases[] = {
        {"--points 30 -o x.png", "--points: '30' is not allowed (a whole number from 50 to 99999)"},
        {"--points 100000 -o x.png", "--points: '100000' is not allowed"},
        {"--points many -o x.png", "--points: 'many' is not allowed"},
        {"--shiny -o x.png", "--shiny"},
        {"--point-colour marker -o x.png",
         "--point-colour: 'marker' is not allowed (flow, or #rrggbb)"},
        {"--line-colour '#12345g' -o x.png",
         "--line-colour: '#12345g' is not allowed (flow, marker, or #rrggbb)"},
        {"--polygon-colour pink -o x.png",
         "--polygon-colour: 'pink' is not allowed (flow, marker, white, or #rrggbb)"},
        {"--spirals fixed --line-families 34,56 -o x.png",
         "--line-families: '56' is not allowed (Fibonacci steps"},
        {"--spirals fixed --polygon-family 2584 -o x.png",
         "--polygon-family: '2584' is not allowed"},
        {"--line-families 34 -o x.png",
         "--line-families and --polygon-family need --spirals fixed"},
        {"--spirals spiral -o x.png", "--spirals: 'spiral' is not allowed (adaptive or fixed)"},
        {"--density dense -o x.png",
         "--density: 'dense' is not allowed (uniform, natural or slow)"},
        {"--show points,leaves -o x.png", "--show: 'leaves' is not allowed"},
        {"--size 9000x100 -o x.png",
         "--size: '9000x100' is not allowed (WxH, each side from 1 to 8192 pixels)"},
        {"--size 100 -o x.png", "--size: '100' is not allowed"},
        {"--samples 3 -o x.png", "--samples: '3' is not allowed (1 (none) or 4)"},
        {"--samples 4 --size 8192x4096 -o x.png",
         "--samples: 4 needs a picture of at most 4096x4096 pixels"},
        {"--orbit 10 -o x.png", "--orbit: '10' is not allowed (HEADING,PITCH in degrees"},
        {"--orbit 10,95 -o x.png", "--orbit: '10,95' is not allowed"},
        {"--distance 0 -o x.png", "--distance: '0' is not allowed (a number from 0.1 to 100)"},
        {"--frames 0 -o x.png", "--frames: '0' is not allowed"},
        {"--speed 2 -o x.png", "--speed: '2' is not allowed (a number from 0.001 to 1)"},
        {"--plane --sphere -o x.png", "--plane"},
        // (and, where videos are built in, the video formats after them)
        {"-o x.jpg", "-o: 'x.jpg' is not allowed (FILE.png or FILE.svg"},
        {"--families x.txt", "--families: 'x.txt' is not allowed"},
        {"", "nothing to write"},
        {"-o ''", "-o: the file name is empty: give -o FILE.png or -o FILE.svg"},
        // A file that cannot be made is a failure to write, as a full disk is.
        {"-o missing/x.png", "-o: cannot write 'missing/x.png': No such file or directory", 1},
        {"--families missing/x.csv", "--families: cannot write 'missing/x.csv'", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind("quillow-export: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_TRUE(listing().empty());
    }
    const Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--families"), std::string::npos);
    EXPECT_NE(help.out.find("a lone - is refused"), std::string::npos);
    const Result version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quillow-export 1.0\n", 0), 0u) << version.out;
}

// A write that fails half-way leaves no partial file and no temporary file,
// and an older file of the same name as it was.
TEST_F(ExportTool, FailedWriteLeavesNoPartialFile) {
    // Files may grow to 20 KiB only; the SVG and the PNG are larger.
    const std::string limit = "trap '' XFSZ; ulimit -f 20;";
    for (const std::string name : {"pattern.svg", "pattern.png"}) {
        SCOPED_TRACE(name);
        const Result r = run("-o " + name, limit);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("cannot write '" + name + "'"), std::string::npos) << r.err;
        EXPECT_TRUE(listing().empty());
    }
    std::ofstream(file("pattern.svg")) << "older";
    EXPECT_EQ(run("-o pattern.svg", limit).status, 1);
    EXPECT_EQ(slurp(file("pattern.svg")), "older");
    EXPECT_EQ(listing(), std::vector<std::string>{"pattern.svg"});
    // Without the limit the file is replaced whole.
    EXPECT_EQ(run("-o pattern.svg").status, 0);
    EXPECT_GT(fs::file_size(file("pattern.svg")), 100000u);
    EXPECT_EQ(listing(), std::vector<std::string>{"pattern.svg"});
}

}  // namespace

namespace {

// Where EGL offers no surfaceless Mesa display (here: no EGL driver at all),
// a PNG cannot be drawn: the tool says so and points to SVG, which needs no
// GL and still works.
TEST_F(ExportTool, WithoutOffscreenGLThePngFailsAndTheSvgWorks) {
    const std::string noEgl = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json";
    const Result png = run("-o pattern.png", noEgl);
    EXPECT_EQ(png.status, 1);
    EXPECT_NE(png.err.find("no off-screen OpenGL context"), std::string::npos) << png.err;
    EXPECT_NE(png.err.find("An SVG (-o FILE.svg) needs no OpenGL"), std::string::npos) << png.err;
    EXPECT_EQ(std::count(png.err.begin(), png.err.end(), '\n'), 1) << png.err;
    EXPECT_TRUE(listing().empty());
    EXPECT_EQ(run("-o pattern.svg", noEgl).status, 0);
    EXPECT_EQ(listing(), std::vector<std::string>{"pattern.svg"});
}

}  // namespace
