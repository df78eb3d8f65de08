// A stand-in for libGL in the drawing tests: every OpenGL 1.1 entry point the
// surface drawing uses records its name and arguments, in call order, instead
// of drawing. Link the `recording_gl` library in place of the real GL.
//
// Enum and bitfield arguments are stored as their numeric values; vector
// arguments (glColor3fv, glNormal3dv, glVertex3dv) as their three components.
// glGetFloatv answers GL_POINT_SIZE_RANGE and GL_LINE_WIDTH_RANGE with the
// configured ranges (defaults 1..64 and 1..10) and writes 0 for anything else.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

class RecordingGL {
  public:
    struct Call {
        std::string_view name;  // the GL function, e.g. "glVertex3dv"
        std::array<double, 4> args{};
        std::size_t argCount = 0;

        bool is(std::string_view n) const { return name == n; }
        double arg(std::size_t i) const { return args.at(i); }
    };

    static void clear();
    static const std::vector<Call>& calls();
    // The glBegin/glEnd pairs among the recorded calls that received no vertex.
    static std::size_t emptyPairs();

    static void setPointSizeRange(float lo, float hi);
    static void setLineWidthRange(float lo, float hi);

    // Used by the recording entry points themselves.
    static void record(std::string_view name, std::initializer_list<double> args);
    static void pointSizeRange(float out[2]);
    static void lineWidthRange(float out[2]);
};
