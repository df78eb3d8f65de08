/*
 * Renders a surface to SVG on the CPU. The constructor records the surface's drawing into a
 * PrimitiveRecorder, and place() projects and lights each recorded vertex once into placed_, which
 * is indexed like the recorder's vertices. write() then appends polygons, then lines, then points
 * to one text buffer. Each pass reads placed_ by a primitive's first index plus an offset, and the
 * whole buffer goes out in a single fwrite. A shape is left out when a vertex lies behind the near
 * plane or its bounding box misses the picture; polygons are also culled by winding, and lines and
 * points by faces().
 */
#include "writers/SvgWriter.h"

#include <GL/gl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "phyllotaxis/FibSurface.h"
#include "phyllotaxis/HeadLight.h"
#include "phyllotaxis/PrimitiveRecorder.h"
#include "view/Cam3d.h"

namespace {

using Primitive = PrimitiveRecorder::Primitive;

// A recorded vertex as it lands on the picture.
struct Placed {
    double x = 0.0, y = 0.0;  // SVG pixels, y down
    bool visible = false;     // in front of the near plane (and facing, see below)
    Vec<float, 3> colour;     // lit as GL lights it
};

// GL's default material, for lighting without colour material.
const Vec<float, 3> kDefaultAmbient(0.2f, 0.2f, 0.2f);
const Vec<float, 3> kDefaultDiffuse(0.8f, 0.8f, 0.8f);

class Picture {
  public:
    // The order below matters: place() reads the recording, the matrices, eye_ and near_, so it
    // has to run last.
    Picture(const SvgWriter::Scene& scene, int width, int height)
        : background_(scene.background), width_(width), height_(height) {
        scene.surface.drawPrimitives(recorder_);
        Cam3d camera;
        camera.setCoord(scene.view);
        view_ = camera.viewMatrix();
        // The two matrices are combined once, so each vertex needs only one matrix product to
        // reach clip coordinates.
        transform_ = camera.projectionMatrix(width, height) * view_;
        eye_ = scene.view.pos;
        near_ = camera.getZNear();
        sphere_ = scene.surface.sphere;
        place();
    }

    bool write(std::FILE* out, SvgWriter::Counts& counts) {
        // Reserves 1 MiB up front, since the document only grows by appends.
        text_.reserve(1 << 20);
        text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        text_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                 std::to_string(width_) + "\" height=\"" + std::to_string(height_) +
                 "\" viewBox=\"0 0 " + std::to_string(width_) + " " + std::to_string(height_) +
                 "\">\n";
        text_ += "<rect width=\"100%\" height=\"100%\" fill=\"" + hex(background_) + "\"/>\n";
        polygons(counts);
        lines(counts);
        points(counts);
        text_ += "</svg>\n";
        // A short fwrite or the stream's error flag both make this false.
        return flush(out) && !std::ferror(out);
    }

  private:
    void place() {
        const auto& vertices = recorder_.vertices();
        placed_.resize(vertices.size());
        for (const Primitive& p : recorder_.primitives()) {
            for (std::size_t i = 0; i < p.count; ++i) {
                const PrimitiveRecorder::Vertex& v = vertices[p.first + i];
                Placed& out = placed_[p.first + i];
                const Vec<double, 4> clip = transform_.apply(v.pos, 1.0);
                out.visible = clip[3] > near_;  // w is the distance in front of the eye
                // Perspective division, then the −1..1 range is mapped onto pixels with y flipped.
                // With width 800 and x/w = 0.5, x is 1.5 × 0.5 × 800 = 600; with height 600 and
                // y/w = 0.5, y is 0.5 × 0.5 × 600 = 150, which is above the middle.
                out.x = (clip[0] / clip[3] + 1.0) * 0.5 * width_;
                out.y = (1.0 - clip[1] / clip[3]) * 0.5 * height_;
                out.colour = v.colour;
                if (p.state.lighting) {
                    // w = 0 lets the view's rotation act on the normal but not its translation, so
                    // lighting is done in eye coordinates.
                    const Vec<double, 4> n = view_.apply(v.normal, 0.0);
                    // Without colour material the vertex colour is ignored for lighting, and GL's
                    // default material stands in for it.
                    const bool cm = p.state.colourMaterial;
                    out.colour = HeadLight::litColour(cm ? v.colour : kDefaultAmbient,
                                                      cm ? v.colour : kDefaultDiffuse,
                                                      Vec<double, 3>(n[0], n[1], n[2]));
                }
            }
        }
    }

    // On the sphere the unit position is the outward normal: a point faces
    // the eye when the eye lies outside its tangent plane.
    bool faces(std::size_t vertex) const {
        if (!sphere_) return true;
        const Vec<double, 3>& p = recorder_.vertices()[vertex].pos;
        // eye_ − p points from the surface point towards the eye. With p = (0,0,1) and the eye at
        // (0,0,5) the dot product is 4, so the point faces the eye; with the eye at (0,0,−5) it is
        // −6, so the point is hidden.
        return dot(p, eye_ - p) > 0.0;
    }

    bool inside(double x0, double y0, double x1, double y1, double margin) const {
        // Tests whether the bounding box overlaps the picture grown by margin on every side. A box
        // from x −3 to −1 is outside at margin 0 but inside at margin 2.
        return x1 >= -margin && y1 >= -margin && x0 <= width_ + margin && y0 <= height_ + margin;
    }

    void polygons(SvgWriter::Counts& counts) {
        text_ += "<g stroke=\"none\">\n";
        for (const Primitive& p : recorder_.primitives()) {
            std::vector<std::size_t> corners;
            auto emit = [&](std::size_t provoking) {
                // corners hold offsets within the primitive; the provoking index is made absolute
                // here because polygon() reads it from placed_ directly.
                polygon(p, corners, p.first + provoking, counts);
            };
            const std::size_t n = p.count;
            if (p.mode == GL_TRIANGLE_STRIP) {
                // With n = 5 this gives the triangles {0,1,2}, {2,1,3} and {2,3,4}, each with its
                // last vertex as the provoking one.
                for (std::size_t i = 0; i + 2 < n; ++i) {
                    // Odd triangles are turned round so all keep the strip's winding.
                    corners = i % 2 ? std::vector<std::size_t>{i + 1, i, i + 2}
                                    : std::vector<std::size_t>{i, i + 1, i + 2};
                    emit(i + 2);
                }
            } else if (p.mode == GL_TRIANGLE_FAN) {
                // Every triangle shares vertex 0: n = 5 gives {0,1,2}, {0,2,3} and {0,3,4}.
                for (std::size_t i = 1; i + 1 < n; ++i) {
                    corners = {0, i, i + 1};
                    emit(i + 1);
                }
            } else if (p.mode == GL_QUADS) {
                // Vertices left over after the last full group of four (or of three, below) make
                // no shape.
                for (std::size_t i = 0; i + 3 < n; i += 4) {
                    corners = {i, i + 1, i + 2, i + 3};
                    emit(i + 3);
                }
            } else if (p.mode == GL_TRIANGLES) {
                for (std::size_t i = 0; i + 2 < n; i += 3) {
                    corners = {i, i + 1, i + 2};
                    emit(i + 2);
                }
            }
        }
        text_ += "</g>\n";
    }

    void polygon(const Primitive& p, const std::vector<std::size_t>& corners, std::size_t provoking,
                 SvgWriter::Counts& counts) {
        double area = 0.0;  // twice the signed area, y up as in GL's window
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        Vec<float, 3> sum;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Placed& a = placed_[p.first + corners[i]];
            const Placed& b = placed_[p.first + corners[(i + 1) % corners.size()]];
            // One corner behind the near plane drops the whole polygon; nothing is clipped.
            if (!a.visible) return;
            // Shoelace term, with y negated back to GL's upward y. SVG corners (0,0), (10,0),
            // (0,10) sum to −100, which is clockwise in the GL window.
            area += a.x * (-b.y) - b.x * (-a.y);
            x0 = std::min(x0, a.x);
            x1 = std::max(x1, a.x);
            y0 = std::min(y0, a.y);
            y1 = std::max(y1, a.y);
            sum += a.colour;
        }
        // Polygons far smaller than a pixel (those that collapse onto the
        // centre point) cover nothing; GL's single-precision set-up finds no
        // area in them either.
        if (std::abs(area) < 1e-3) return;
        // Positive area means counter-clockwise, so with frontFace GL_CCW a positive polygon is a
        // front face.
        const bool front = (area > 0.0) == (p.state.frontFace == GL_CCW);
        if (p.state.cullFace && p.state.cullMode != GL_FRONT_AND_BACK &&
            front == (p.state.cullMode == GL_FRONT))
            return;
        // Culling both faces removes every polygon.
        if (p.state.cullFace && p.state.cullMode == GL_FRONT_AND_BACK) return;
        if (!inside(x0, y0, x1, y1, 0.0)) return;
        // Each polygon gets one fill. Flat shading uses the provoking vertex, whose index is
        // already absolute; smooth shading uses the mean of the corners. For example, one red
        // (1,0,0) corner and two black ones give 1/3 red, written #550000.
        const Vec<float, 3> colour = p.state.shadeModel == GL_FLAT
                                         ? placed_[provoking].colour
                                         : sum / static_cast<float>(corners.size());
        text_ += "<polygon points=\"";
        for (std::size_t i = 0; i < corners.size(); ++i) {
            if (i) text_ += ' ';
            point(placed_[p.first + corners[i]]);
        }
        text_ += "\" fill=\"" + hex(colour) + "\"/>\n";
        ++counts.polygons;
    }

    void lines(SvgWriter::Counts& counts) {
        // The whole group gets one stroke width, taken from the first line primitive and truncated
        // by int(), so 1.5 becomes 1.
        float width = 1.0f;
        for (const Primitive& p : recorder_.primitives())
            if (p.mode == GL_LINE_STRIP || p.mode == GL_LINES) {
                width = p.state.lineWidth;
                break;
            }
        text_ += "<g fill=\"none\" stroke-width=\"" + std::to_string(int(width)) +
                 "\" stroke-linejoin=\"round\">\n";
        for (const Primitive& p : recorder_.primitives()) {
            if (p.mode != GL_LINE_STRIP && p.mode != GL_LINES) continue;
            // GL_LINES pairs vertices as (0,1), (2,3) and so on; a strip chains them as (0,1),
            // (1,2) and so on.
            const std::size_t stride = p.mode == GL_LINES ? 2 : 1;
            std::vector<std::size_t> run;  // vertex indices of the open polyline
            std::string runColour;
            auto close = [&] {
                if (run.size() >= 2) polyline(run, runColour, width, counts);
                run.clear();
            };
            for (std::size_t i = 0; i + 1 < p.count; i += stride) {
                const std::size_t a = p.first + i, b = a + 1;
                // A segment with a hidden end breaks the polyline, so no stroke spans the gap.
                if (!placed_[a].visible || !placed_[b].visible || !faces(a) || !faces(b)) {
                    close();
                    continue;
                }
                // GL colours a flat segment by its second vertex and blends
                // a smooth one; its middle stands for it.
                const Vec<float, 3> c = p.state.shadeModel == GL_FLAT
                                            ? placed_[b].colour
                                            : (placed_[a].colour + placed_[b].colour) * 0.5f;
                const std::string colour = hex(c);
                // A new polyline starts when this segment does not continue the last one or its
                // colour differs. Strip segments 0–1 and 1–2 of one colour give one run {0,1,2};
                // if 2–3 differs, that run is written and {2,3} begins. GL_LINES pairs never join,
                // since run.back() is 1 when the next a is 2.
                if (run.empty() || run.back() != a || colour != runColour) {
                    close();
                    run.push_back(a);
                    runColour = colour;
                }
                run.push_back(b);
            }
            close();
        }
        text_ += "</g>\n";
    }

    void polyline(const std::vector<std::size_t>& run, const std::string& colour, float width,
                  SvgWriter::Counts& counts) {
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (std::size_t v : run) {
            x0 = std::min(x0, placed_[v].x);
            x1 = std::max(x1, placed_[v].x);
            y0 = std::min(y0, placed_[v].y);
            y1 = std::max(y1, placed_[v].y);
        }
        // The margin is the stroke width, so a line just off the edge whose stroke reaches into
        // the picture is kept.
        if (!inside(x0, y0, x1, y1, width)) return;
        text_ += "<polyline points=\"";
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (i) text_ += ' ';
            point(placed_[run[i]]);
        }
        text_ += "\" stroke=\"" + colour + "\"/>\n";
        ++counts.polylines;
    }

    void points(SvgWriter::Counts& counts) {
        text_ += "<g stroke=\"none\">\n";
        for (const Primitive& p : recorder_.primitives()) {
            if (p.mode != GL_POINTS) continue;
            // Point size is a diameter: size 4 gives radius 2.
            const double r = p.state.pointSize * 0.5;
            for (std::size_t i = 0; i < p.count; ++i) {
                const Placed& v = placed_[p.first + i];
                // GL drops a point whose centre lies outside the view, however
                // wide the point.
                if (!v.visible || !faces(p.first + i) || !inside(v.x, v.y, v.x, v.y, 0.0)) continue;
                text_ += "<circle cx=\"";
                number(v.x);
                text_ += "\" cy=\"";
                number(v.y);
                text_ += "\" r=\"";
                number(r);
                text_ += "\" fill=\"" + hex(v.colour) + "\"/>\n";
                ++counts.circles;
            }
        }
        text_ += "</g>\n";
    }

    void number(double v) {
        char buf[32];
        // Fixed notation with two decimals, so 600 is written as 600.00.
        const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
        text_.append(buf, result.ptr);
    }
    void point(const Placed& v) {
        number(v.x);
        text_ += ',';
        number(v.y);
    }

    // As GL stores a colour in an 8-bit buffer: rounded.
    static std::string hex(const Vec<float, 3>& c) {
        static const char digits[] = "0123456789abcdef";
        std::string s = "#";
        for (int i = 0; i < 3; ++i) {
            // Clamped to 0..1, scaled and rounded half away from zero: 0.5 gives 127.5, then 128,
            // written as 80.
            const int v = static_cast<int>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
            s += digits[v >> 4];
            s += digits[v & 15];
        }
        return s;
    }

    bool flush(std::FILE* out) {
        const bool ok = std::fwrite(text_.data(), 1, text_.size(), out) == text_.size();
        // The buffer is emptied whether or not the write succeeded.
        text_.clear();
        return ok;
    }

    Vec<float, 3> background_;
    int width_, height_;
    PrimitiveRecorder recorder_;
    Mat4 view_, transform_;
    Vec<double, 3> eye_;
    double near_ = 0.1;
    bool sphere_ = false;
    // Entries not used by any primitive keep their defaults, including visible = false.
    std::vector<Placed> placed_;
    std::string text_;
};

}  // namespace

bool SvgWriter::write(std::FILE* out, const Scene& scene, int width, int height, Counts* counts) {
    // Lets counts be null; a Counts that is passed in is added to, not reset.
    Counts local;
    Picture picture(scene, width, height);
    return picture.write(out, counts ? *counts : local);
}
