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

void ArrayGL::finish() {
    flush();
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
        attribute->set(v[0], v[1], v[2], pending());
        attribute->gl[0] = v[0], attribute->gl[1] = v[1], attribute->gl[2] = v[2];
        attribute->glKnown = true;
    }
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
    // one that varies comes from its array, after which GL's current value
    // is undefined until it is sent again.
    arrayState(GL_COLOR_ARRAY, colour_.varies, colourArrayOn_);
    if (colour_.varies)
        glColorPointer(3, GL_FLOAT, 0, colours_.data());
    else
        colour_.sync(colour_.run, sendColour);
    arrayState(GL_NORMAL_ARRAY, normal_.varies, normalArrayOn_);
    if (normal_.varies)
        glNormalPointer(GL_FLOAT, 0, normals_.data());
    else
        normal_.sync(normal_.run, sendNormal);

    if (entry_.multiDrawArrays) {
        entry_.multiDrawArrays(mode_, firsts_.data(), counts_.data(),
                               static_cast<GLsizei>(firsts_.size()));
    } else {
        for (std::size_t b = 0; b < firsts_.size(); ++b)
            glDrawArrays(mode_, firsts_[b], counts_[b]);
    }

    for (Attribute* a : {&colour_, &normal_}) {
        if (a->varies) a->glKnown = false;
        a->varies = false;
        a->run[0] = a->value[0], a->run[1] = a->value[1], a->run[2] = a->value[2];
    }
    firsts_.clear();
    counts_.clear();
    count_ = 0;
}
