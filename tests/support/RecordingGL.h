// A stand-in for libGL in the drawing tests: every OpenGL 1.1 entry point the
// surface drawing uses records its name and arguments, in call order, instead
// of drawing. Link the `recording_gl` library in place of the real GL.
//
// Enum and bitfield arguments are stored as their numeric values; vector
// arguments (glColor3fv, glNormal3dv, glVertex3dv) as their three components.
// glGetFloatv answers GL_POINT_SIZE_RANGE and GL_LINE_WIDTH_RANGE with the
// configured ranges (defaults 1..64 and 1..10), GL_CURRENT_COLOR and
// GL_CURRENT_NORMAL with the values the calls left, and writes 0 for anything
// else.
//
// Vertex arrays: the client-state and pointer calls are recorded with their
// enum and size arguments; each glDrawArrays or glDrawElements (unsigned int
// indices), and each draw of a glMultiDrawArrays or glMultiDrawElements,
// reads the enabled arrays (float or double, three components) at the time
// of the call and keeps them as a drawn primitive, whose index the call
// records. A draw with the colour or normal array
// enabled leaves that current value undefined (NaN), as GL does.
// glGetString(GL_VERSION) answers the configured version ("1.1" unless set);
// the platform's entry-point lookup offers glMultiDrawArrays and
// glMultiDrawElements alone, the entry points beyond GL 1.1 recorded here.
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

    // One primitive of a glDrawArrays or glMultiDrawArrays, as GL drew it.
    struct ArrayVertex {
        std::array<float, 3> pos, colour, normal;  // from the array, or the current value
    };
    struct DrawnPrimitive {
        int mode = -1;
        std::vector<ArrayVertex> vertices;
    };
    static const std::vector<DrawnPrimitive>& drawn();

    static void setVersion(const char* version);

    static void setPointSizeRange(float lo, float hi);
    static void setLineWidthRange(float lo, float hi);

    // Used by the recording entry points themselves.
    static void record(std::string_view name, std::initializer_list<double> args);
    static void pointSizeRange(float out[2]);
    static void lineWidthRange(float out[2]);
    static const char* version();
    static void current(bool colour, const float* v);  // a colour or normal call
    static void currentValues(float colour[4], float normal[3]);
    static void clientState(unsigned array, bool on);
    static void pointer(unsigned array, int size, unsigned type, int stride, const void* p);
    static std::size_t draw(unsigned mode, int first, int count);  // returns its index
    // Vertices indices[0 .. count) of the arrays (none for null indices).
    static std::size_t drawIndexed(unsigned mode, int count, const unsigned* indices);
};
