// Reads a recorded GL call list back as primitives: each glBegin..glEnd block
// with its vertices, and for every vertex the colour and normal current when
// it was sent. The surface fixtures of the drawing tests live here too.
#pragma once

#include <cstddef>
#include <vector>

#include "phyllotaxis/FibSurface.h"
#include "tests/support/RecordingGL.h"
#include "view/Vec.h"

using Vec3d = Vec<double, 3>;

struct RecordedVertex {
    Vec3d pos;
    Vec3d colour;
    Vec3d normal;
};

struct Primitive {
    int mode = -1;
    std::size_t beginCall = 0;  // index of its glBegin in the call list
    std::vector<RecordedVertex> vertices;
    int colourCalls = 0;  // colour calls between glBegin and glEnd
};

// The primitives of calls [from, to). A glBegin/glEnd pair without a vertex
// is an error like a nested glBegin: some drivers lose the primitives that
// follow such pairs.
std::vector<Primitive> primitivesOf(const std::vector<RecordingGL::Call>& calls,
                                    std::size_t from = 0, std::size_t to = SIZE_MAX);

// One frame as GL takes it, whichever way it was sent: every state call and
// every primitive (a glBegin..glEnd block, or one draw from arrays), in
// order, with the values GL keeps (floats). The calls that only carry
// vertices (colours, normals, array pointers, client state) and queries are
// not events.
struct FrameEvent {
    RecordingGL::Call state;  // name empty for a primitive
    int mode = -1;
    std::vector<RecordingGL::ArrayVertex> vertices;
};
std::vector<FrameEvent> eventsOf(const std::vector<RecordingGL::Call>& calls);

// The calls outside every glBegin..glEnd block, in order.
std::vector<RecordingGL::Call> stateCalls(const std::vector<RecordingGL::Call>& calls);

// The three passes of one recorded frame, split at its depth-function changes.
struct Passes {
    std::vector<Primitive> lines, points, polygons;
    std::size_t linesBegin = 0, pointsBegin = 0, polygonsBegin = 0, end = 0;
};
Passes splitPasses(const std::vector<RecordingGL::Call>& calls);

// Records one drawPrimitives() of s and returns its passes.
Passes recordFrame(FibSurface& s);

Vec3d vec3(const RecordingGL::Call& c);
