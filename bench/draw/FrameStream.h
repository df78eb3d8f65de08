// One frame of GL calls from the surface drawing, written by the capture tool
// (which links the recording GL) and replayed by the benchmark against the
// real GL as the bare reference loop.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "phyllotaxis/FibSurface.h"

enum class GlOp : std::uint8_t {
    PushAttrib,
    PopAttrib,
    DepthFunc,
    Enable,
    Disable,
    PolygonOffset,
    CullFace,
    FrontFace,
    ColorMaterial,
    ShadeModel,
    LineWidth,
    PointSize,
    Color3fv,
    Color3d,
    Normal3dv,
    Normal3f,
    Begin,
    Vertex3dv,
    End,
    GetFloatv,
};

inline constexpr std::string_view kGlOpNames[] = {
    "glPushAttrib",    "glPopAttrib", "glDepthFunc", "glEnable",        "glDisable",
    "glPolygonOffset", "glCullFace",  "glFrontFace", "glColorMaterial", "glShadeModel",
    "glLineWidth",     "glPointSize", "glColor3fv",  "glColor3d",       "glNormal3dv",
    "glNormal3f",      "glBegin",     "glVertex3dv", "glEnd",           "glGetFloatv",
};

struct FrameStream {
    std::vector<GlOp> ops;
    std::vector<double> args;  // each op's arguments, packed in call order
    long vertices = 0;

    bool save(const std::string& path) const;
    bool load(const std::string& path);
};

// The benchmark's surfaces: default settings but for the mapping and the
// spiral mode, grown to a full ring of n points at full speed, then set back
// to the default growth speed so that every draw grows it as the program does.
inline void growFullSurface(FibSurface& s, int n, bool sphere, bool adaptive) {
    s.setSphereMapping(sphere);
    s.setAdaptiveSpirals(adaptive);
    s.setPointCount(n);
    s.setGrowthSpeed(1.0);
    while (s.points.size() < s.points.count()) s.update();
    s.setGrowthSpeed(0.1);
}

// Shown layers: bit 0 points, bit 1 lines, bit 2 polygons.
inline void showLayers(FibSurface& s, int layers) {
    s.setPointsVisible((layers & 1) != 0);
    s.setLinesVisible((layers & 2) != 0);
    s.setPolygonsVisible((layers & 4) != 0);
}
