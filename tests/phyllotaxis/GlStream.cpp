/*
 * Reads a recorded GL call list back as the primitives it draws: primitivesOf walks a range of
 * calls, tracks the current colour and normal and gives each vertex the values current when it was
 * sent, while checking that glBegin and glEnd pair up. eventsOf flattens a whole frame into state
 * calls and primitives, taking array draws from RecordingGL::drawn(). splitPasses finds the three
 * glDepthFunc calls and runs primitivesOf on the span each one starts. recordFrame must clear the
 * recorder before drawing, so that the split sees one frame only.
 */
#include "tests/phyllotaxis/GlStream.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

// Takes the first three arguments as a vector; colour, normal and vertex calls all carry theirs
// there.
Vec3d vec3(const RecordingGL::Call& c) {
    return Vec3d(c.arg(0), c.arg(1), c.arg(2));
}

std::vector<Primitive> primitivesOf(const std::vector<RecordingGL::Call>& calls, std::size_t from,
                                    std::size_t to) {
    std::vector<Primitive> out;
    Vec3d colour(1.0, 1.0, 1.0);  // GL's initial current colour and normal
    Vec3d normal(0.0, 0.0, 1.0);
    bool inside = false;
    // Clamping lets the default SIZE_MAX mean the end of the list.
    to = std::min(to, calls.size());
    for (std::size_t i = from; i < to; ++i) {
        const RecordingGL::Call& c = calls[i];
        if (c.is("glBegin")) {
            if (inside) throw std::logic_error("nested glBegin");
            inside = true;
            // The primitive keeps its mode (argument 0) and the index of its glBegin; later calls
            // in the block fill it in through out.back().
            out.push_back(Primitive{static_cast<int>(c.arg(0)), i, {}, 0});
        } else if (c.is("glEnd")) {
            if (!inside) throw std::logic_error("glEnd without glBegin");
            if (out.back().vertices.empty())
                throw std::logic_error("glBegin/glEnd pair without a vertex");
            inside = false;
        } else if (c.is("glColor3d") || c.is("glColor3fv")) {
            colour = vec3(c);
            // Colour calls outside a block only change the current colour; only those inside it
            // are counted.
            if (inside) ++out.back().colourCalls;
        } else if (c.is("glNormal3dv") || c.is("glNormal3f")) {
            normal = vec3(c);
        } else if (c.is("glVertex3dv")) {
            if (!inside) throw std::logic_error("vertex outside glBegin/glEnd");
            out.back().vertices.push_back({vec3(c), colour, normal});
        }
    }
    // A range that ends between a glBegin and its glEnd also lands here.
    if (inside) throw std::logic_error("glBegin without glEnd");
    return out;
}

std::vector<FrameEvent> eventsOf(const std::vector<RecordingGL::Call>& calls) {
    std::vector<FrameEvent> out;
    bool inside = false;
    auto toFloat = [](const RecordingGL::Call& c) {
        return std::array<float, 3>{float(c.arg(0)), float(c.arg(1)), float(c.arg(2))};
    };
    // Unknown until a call sets them: a frame meant for comparison starts by
    // setting both.
    std::array<float, 3> cur{NAN, NAN, NAN}, nrm{NAN, NAN, NAN};
    for (const RecordingGL::Call& c : calls) {
        if (c.is("glColor3d") || c.is("glColor3fv")) {
            cur = toFloat(c);
        } else if (c.is("glNormal3dv") || c.is("glNormal3f") || c.is("glNormal3fv")) {
            nrm = toFloat(c);
        } else if (c.is("glBegin")) {
            if (inside) throw std::logic_error("nested glBegin");
            inside = true;
            FrameEvent e;
            e.mode = static_cast<int>(c.arg(0));
            out.push_back(e);
        } else if (c.is("glEnd")) {
            inside = false;
        } else if (c.is("glVertex3dv")) {
            out.back().vertices.push_back({toFloat(c), cur, nrm});
        } else if (c.is("glDrawArrays") || c.is("glMultiDrawArrays") || c.is("glDrawElements") ||
                   c.is("glMultiDrawElements")) {
            const bool multi = c.is("glMultiDrawArrays") || c.is("glMultiDrawElements");
            // The first drawn-primitive index is argument 3 for glDrawArrays and argument 2 for
            // the others; only the multi calls take a count, from argument 1. For example, a multi
            // draw with argument 2 = 4 and argument 1 = 3 emits drawn() entries 4, 5 and 6; at()
            // throws if one is missing.
            const auto first = static_cast<std::size_t>(c.arg(c.is("glDrawArrays") ? 3 : 2));
            const auto n = multi ? static_cast<std::size_t>(c.arg(1)) : 1;
            for (std::size_t d = first; d < first + n; ++d) {
                const RecordingGL::DrawnPrimitive& p = RecordingGL::drawn().at(d);
                out.push_back(FrameEvent{{}, p.mode, p.vertices});
            }
        } else if (!(c.is("glVertexPointer") || c.is("glColorPointer") || c.is("glNormalPointer") ||
                     c.is("glEnableClientState") || c.is("glDisableClientState") ||
                     c.is("glGetString") || c.is("glGetFloatv"))) {
            // Any other call becomes a state event: mode -1 and no vertices.
            out.push_back(FrameEvent{c, -1, {}});
        }
    }
    return out;
}

std::vector<RecordingGL::Call> stateCalls(const std::vector<RecordingGL::Call>& calls) {
    std::vector<RecordingGL::Call> out;
    bool inside = false;
    for (const auto& c : calls) {
        // The glBegin test comes before the push and the glEnd test after it, so both calls are
        // left out along with everything between them.
        if (c.is("glBegin")) inside = true;
        if (!inside) out.push_back(c);
        if (c.is("glEnd")) inside = false;
    }
    return out;
}

Passes splitPasses(const std::vector<RecordingGL::Call>& calls) {
    std::vector<std::size_t> depth;
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (calls[i].is("glDepthFunc")) depth.push_back(i);
    // With depth calls at 10, 50 and 90, lines cover [10, 50), points [50, 90) and polygons [90,
    // end); calls before the first are in no pass.
    if (depth.size() != 3) throw std::logic_error("a frame sets the depth function three times");
    Passes p;
    p.linesBegin = depth[0];
    p.pointsBegin = depth[1];
    p.polygonsBegin = depth[2];
    p.end = calls.size();
    p.lines = primitivesOf(calls, depth[0], depth[1]);
    p.points = primitivesOf(calls, depth[1], depth[2]);
    p.polygons = primitivesOf(calls, depth[2]);
    return p;
}

Passes recordFrame(FibSurface& s) {
    RecordingGL::clear();
    s.drawPrimitives();
    return splitPasses(RecordingGL::calls());
}
