#include "phyllotaxis/ArrayGL.h"

#include <algorithm>

namespace {

void sendColour(const GLfloat* c) {
    glColor3fv(c);
}
void sendNormal(const GLfloat* n) {
    glNormal3fv(n);
}

}  // namespace

void ArrayGL::usePositions(const GLdouble* first, std::size_t count) {
    table_.resize(3 * count);
    for (std::size_t i = 0; i < 3 * count; ++i) table_[i] = GLfloat(first[i]);
    tableFrom_ = reinterpret_cast<std::uintptr_t>(first);
    // A vertex starting in here has all three of its doubles in here.
    tableBytes_ = count == 0 ? 0 : (3 * count - 2) * sizeof(GLdouble);
}

void ArrayGL::finish() {
    flush();
    tableBytes_ = 0;  // the points may move before the next frame
    for (auto [array, on] : {std::pair{GL_VERTEX_ARRAY, &vertexArrayOn_},
                             {GL_COLOR_ARRAY, &colourArrayOn_},
                             {GL_NORMAL_ARRAY, &normalArrayOn_}})
        arrayState(array, false, *on);
    // Other drawing may change GL's current values before the next frame.
    seeded_ = false;
    colour_.known = normal_.known = false;
    colour_.glKnown = normal_.glKnown = false;
}

// A block whose vertices take a value the calls never set takes GL's current
// one: read it once, at the frame's first block that needs it.
void ArrayGL::seed() {
    seeded_ = true;
    for (auto [attribute, name] :
         {std::pair{&colour_, GL_CURRENT_COLOR}, {&normal_, GL_CURRENT_NORMAL}}) {
        if (attribute->known) continue;
        GLfloat v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glGetFloatv(name, v);
        attribute->set(v[0], v[1], v[2]);
        attribute->gl[0] = v[0], attribute->gl[1] = v[1], attribute->gl[2] = v[2];
        attribute->glKnown = true;
    }
}

void ArrayGL::startRun(const GLfloat* p) {
    std::copy_n(colour_.value, 3, colourRun_);
    std::copy_n(normal_.value, 3, normalRun_);
    colourSource_ = constant;
    normalSource_ = normal_.is(p) ? positions : constant;
}

// The vertex's colour differs from the run's first, or the run gathers them.
void ArrayGL::gatherColour() {
    const std::size_t i = 3 * static_cast<std::size_t>(count_);
    if (colourSource_ == constant) {
        for (std::size_t k = 0; k < i; k += 3) std::copy_n(colourRun_, 3, &colours_[k]);
        colourSource_ = array;
    }
    std::copy_n(colour_.value, 3, &colours_[i]);
}

// The vertex's normal is neither the run's first (it is not the same for all)
// nor its position (not all the positions), or the run gathers them.
void ArrayGL::gatherNormal(const GLfloat* p) {
    const std::size_t i = 3 * static_cast<std::size_t>(count_);
    if (normalSource_ == constant && normal_.is(p)) {
        // Every earlier vertex had the run's first normal: still positions
        // if that was each one's position (collapsed cells, all at one point).
        bool all = true;
        for (std::size_t k = 0; k < i && all; k += 3)
            all = std::equal(normalRun_, normalRun_ + 3, &positions_[k]);
        if (all) {
            normalSource_ = positions;
            return;
        }
    }
    if (normalSource_ == constant) {
        for (std::size_t k = 0; k < i; k += 3) std::copy_n(normalRun_, 3, &normals_[k]);
    } else if (normalSource_ == positions) {
        std::copy_n(positions_.data(), i, normals_.data());
    }
    normalSource_ = array;
    std::copy_n(normal_.value, 3, &normals_[i]);
}

void ArrayGL::grow() {
    capacity_ = std::max<GLint>(1024, 2 * capacity_);
    const std::size_t size = 3 * static_cast<std::size_t>(capacity_);
    positions_.resize(size);
    colours_.resize(size);
    normals_.resize(size);
}

// Before any state call: what is gathered is drawn, and GL's current colour
// is the one the calls left (enabling colour material, for one, takes it).
void ArrayGL::flush() {
    if (!firsts_.empty()) drawRun();
    readNormal();
    count_ = 0;
    if (colour_.known) colour_.sync(colour_.value, sendColour);
    if (normal_.known) normal_.sync(normal_.value, sendNormal);
}

void ArrayGL::arrayState(GLenum array, bool on, bool& isOn) {
    if (on == isOn) return;
    (on ? glEnableClientState : glDisableClientState)(array);
    isOn = on;
}

void ArrayGL::drawRun() {
    if (!lookedUp_) {
        entry_ = GlArrayEntryPoints::lookUp();
        lookedUp_ = true;
    }
    arrayState(GL_VERTEX_ARRAY, true, vertexArrayOn_);
    glVertexPointer(3, GL_FLOAT, 0, positions_.data());
    // An attribute the whole run shares is sent once as the current value;
    // one that varies comes from an array, after which GL's current value
    // is undefined until it is sent again.
    arrayState(GL_COLOR_ARRAY, colourSource_ != constant, colourArrayOn_);
    if (colourSource_ != constant) {
        glColorPointer(3, GL_FLOAT, 0, colours_.data());
        colour_.glKnown = false;
    } else {
        colour_.sync(colourRun_, sendColour);
    }
    arrayState(GL_NORMAL_ARRAY, normalSource_ != constant, normalArrayOn_);
    if (normalSource_ != constant) {
        glNormalPointer(GL_FLOAT, 0, (normalSource_ == positions ? positions_ : normals_).data());
        normal_.glKnown = false;
    } else {
        normal_.sync(normalRun_, sendNormal);
    }

    if (entry_.multiDrawArrays) {
        entry_.multiDrawArrays(mode_, firsts_.data(), counts_.data(),
                               static_cast<GLsizei>(firsts_.size()));
    } else {
        for (std::size_t b = 0; b < firsts_.size(); ++b)
            glDrawArrays(mode_, firsts_[b], counts_[b]);
    }
    firsts_.clear();
    counts_.clear();
    count_ = 0;
}
