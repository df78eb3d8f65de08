/*
 * Records the drawing's GL calls. The enable, disable and setter calls change state_, and begin
 * copies state_ into a new primitive. Vertices sent after that are added to that primitive with
 * the current normal and colour. popAttrib restores only the groups named by the matching
 * pushAttrib.
 */
#include "phyllotaxis/PrimitiveRecorder.h"

void PrimitiveRecorder::pushAttrib(GLbitfield mask) {
    // The whole state is saved along with the mask, and popAttrib chooses per group what to copy
    // back, so pointSize and lineWidth are never restored.
    attribStack_.push_back({mask, state_});
}

void PrimitiveRecorder::popAttrib() {
    if (attribStack_.empty()) return;  // GL flags a stack underflow and changes nothing
    const Saved saved = attribStack_.back();
    attribStack_.pop_back();
    const State& s = saved.state;
    if (saved.mask & GL_LIGHTING_BIT) {
        state_.lighting = s.lighting;
        state_.colourMaterial = s.colourMaterial;
        state_.shadeModel = s.shadeModel;
    }
    if (saved.mask & GL_POLYGON_BIT) {
        state_.cullFace = s.cullFace;
        state_.cullMode = s.cullMode;
        state_.frontFace = s.frontFace;
        state_.polygonOffsetFill = s.polygonOffsetFill;
    }
    if (saved.mask & GL_DEPTH_BUFFER_BIT) state_.depthFunc = s.depthFunc;
}

void PrimitiveRecorder::setCap(GLenum cap, bool on) {
    switch (cap) {
        case GL_LIGHTING:
            state_.lighting = on;
            break;
        case GL_COLOR_MATERIAL:
            state_.colourMaterial = on;
            break;
        case GL_CULL_FACE:
            state_.cullFace = on;
            break;
        case GL_POLYGON_OFFSET_FILL:
            state_.polygonOffsetFill = on;
            break;
        default:
            break;  // nothing the recorded primitives depend on
    }
}

void PrimitiveRecorder::begin(GLenum mode) {
    inPrimitive_ = true;
    // The count starts at 0 and vertex3dv raises it. first is the index the primitive's first
    // vertex will get.
    primitives_.push_back({mode, state_, vertices_.size(), 0});
}

void PrimitiveRecorder::vertex3dv(const GLdouble* v) {
    if (!inPrimitive_) return;  // GL ignores a vertex outside glBegin..glEnd
    vertices_.push_back({Vec<double, 3>(v[0], v[1], v[2]), normal_, colour_});
    ++primitives_.back().count;
}

void PrimitiveRecorder::end() {
    inPrimitive_ = false;
}
