#include "phyllotaxis/ArrayGL.h"

#include <algorithm>
#include <bit>

namespace {

void sendColour(const GLfloat* c) {
    glColor3fv(c);
}
void sendNormal(const GLfloat* n) {
    glNormal3fv(n);
}

}  // namespace

void ArrayGL::usePositions(const GLdouble* first, std::size_t count) {
    table_.resize(3 * count + 3);
    for (std::size_t i = 0; i < 3 * count; ++i) table_[i] = GLfloat(first[i]);
    std::fill_n(&table_[3 * count], 3, 0.0f);
    points_ = static_cast<GLuint>(count);
    tableFrom_ = reinterpret_cast<std::uintptr_t>(first);
    // A vertex starting in here has all three of its doubles in here.
    tableBytes_ = count == 0 ? 0 : (3 * count - 2) * sizeof(GLdouble);
}

void ArrayGL::finish() {
    flush();
    tableBytes_ = 0;  // the points may move before the next frame
    for (ColourTable& t : colourTables_) {
        t.filled = false;
        t.buffer.filled = false;
    }
    positionBuffer_.filled = false;
    runsThisFrame_ = 0;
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

ArrayGL::ColourTable* ArrayGL::colourTable(double key) {
    for (ColourTable& t : colourTables_)
        if (t.filled && t.key == key) return &t;
    for (ColourTable& t : colourTables_)
        if (!t.filled) {
            t.key = key;
            return &t;
        }
    // All taken: the last is refilled, once nothing gathered still uses it.
    if (!firsts_.empty()) drawRun();
    ColourTable& t = colourTables_[std::size(colourTables_) - 1];
    t.key = key;
    t.filled = false;
    t.buffer.filled = false;
    return &t;
}

// The first vertex of an indexed block: the block joins the run if it takes
// its colours and normals the same way, else the run is drawn first.
void ArrayGL::startIndexedBlock(const GLfloat* colours, bool normalIsPosition) {
    if (!indexedRun_) {
        if (!firsts_.empty()) drawRun();
        indexedRun_ = true;
    }
    readNormal();
    if (!firsts_.empty() && (colours != runColours_ || (!colours && !colour_.is(colourRun_)) ||
                             normalIsPosition != runNormalIsPosition_ ||
                             (!normalIsPosition && !normal_.is(normalRun_))))
        drawRun();
    if (firsts_.empty()) {
        runInOrder_ = true;
        runColours_ = colours;
        runNormalIsPosition_ = normalIsPosition;
        std::copy_n(colour_.value, 3, colourRun_);
        std::copy_n(normal_.value, 3, normalRun_);
    }
    blockIndexFirst_ = indexCount_;
}

// The block's last vertex leaves its colour and normal current, as in
// immediate mode.
void ArrayGL::endIndexedBlock() {
    if (indexCount_ == blockIndexFirst_) return;
    firsts_.push_back(static_cast<GLint>(blockIndexFirst_));
    counts_.push_back(static_cast<GLsizei>(indexCount_ - blockIndexFirst_));
    // Points in order (the points pass): drawn as a range of the per-point
    // arrays if the whole run is, which spares GL the index lookups.
    const GLuint* block = &indices_[blockIndexFirst_];
    const GLuint n = static_cast<GLuint>(indexCount_ - blockIndexFirst_);
    if (runInOrder_ && block[n - 1] - block[0] == n - 1) {
        for (GLuint k = 1; k < n && runInOrder_; ++k) runInOrder_ = block[k] == block[0] + k;
    } else {
        runInOrder_ = false;
    }
    pointFirsts_.push_back(static_cast<GLint>(block[0]));
    const std::size_t last = 3 * std::size_t{indices_[indexCount_ - 1]};
    if (runColours_) colour_.set(runColours_[last], runColours_[last + 1], runColours_[last + 2]);
    if (runNormalIsPosition_) normal_.set(table_[last], table_[last + 1], table_[last + 2]);
}

void ArrayGL::pointVertices(int first, int step, int count, const GLfloat* colours,
                            bool normalIsPosition) {
    if (count <= 0) return;
    if (mode_ == GL_QUADS) {
        for (int k = 0; k < count; ++k) pointVertex(first + k * step, colours, normalIsPosition);
        return;
    }
    if (indexCount_ == blockIndexFirst_) startIndexedBlock(colours, normalIsPosition);
    const std::size_t need = indexCount_ + static_cast<std::size_t>(count);
    if (need > indices_.size()) indices_.resize(std::max<std::size_t>(4096, std::bit_ceil(need)));
    GLuint* const to = &indices_[indexCount_];
    for (int k = 0; k < count; ++k) to[k] = static_cast<GLuint>(first + k * step);
    indexCount_ = need;
}

void ArrayGL::pointZigzag(int first, int second, int step, int count, const GLfloat* colours,
                          bool normalIsPosition) {
    if (count <= 0) return;
    auto at = [&](int j) { return (j % 2 == 0 ? first : second) + j / 2 * step; };
    if (mode_ == GL_QUADS) {
        for (int j = 0; j < count; ++j) pointVertex(at(j), colours, normalIsPosition);
        return;
    }
    if (indexCount_ == blockIndexFirst_) startIndexedBlock(colours, normalIsPosition);
    const std::size_t need = indexCount_ + static_cast<std::size_t>(count);
    if (need > indices_.size()) indices_.resize(std::max<std::size_t>(4096, std::bit_ceil(need)));
    GLuint* const to = &indices_[indexCount_];
    for (int j = 0; j < count; ++j) {
        const int p = at(j);
        to[j] = static_cast<unsigned>(p) < points_ ? static_cast<GLuint>(p) : points_;
    }
    indexCount_ = need;
}

// The vertex that pointVertex would draw by index, sent in full.
void ArrayGL::expandPointVertex(GLuint i, const GLfloat* colours, bool normalIsPosition) {
    const GLfloat* p = &table_[3 * std::size_t{i}];
    if (colours) colour_.set(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]);
    if (normalIsPosition) {
        normalAt_ = nullptr;
        normal_.set(p[0], p[1], p[2]);
    }
    gatherVertex(p, nullptr);
}

// An expanded block after indexed ones: they are drawn first.
void ArrayGL::leaveIndexedRun() {
    if (!firsts_.empty()) drawRun();
    indexedRun_ = false;
    count_ = blockFirst_ = 0;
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
    if (indexedRun_) {
        drawIndexedRun();
        return;
    }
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

    drawRange(firsts_);
    firsts_.clear();
    counts_.clear();
    count_ = 0;
}

// Binds buffer to target and gives it a new store holding bytes of data.
// A new store rather than writing into the old one: the draws made from the
// old one keep it, so GL never waits for them. The names come from the
// first context; in another one, binding a name creates the buffer there
// (compatibility contexts allow it), and as it is filled afresh each time
// nothing is lost.
void ArrayGL::put(Buffer& buffer, GLenum target, const void* data, GLsizeiptr bytes) {
    if (buffer.name == 0) entry_.genBuffers(1, &buffer.name);
    entry_.bindBuffer(target, buffer.name);
    entry_.bufferData(target, bytes, data, GL_STREAM_DRAW);
    buffer.filled = true;
}

void ArrayGL::bindPerPoint(Buffer& buffer, const std::vector<GLfloat>& data) {
    if (buffer.filled) {
        entry_.bindBuffer(GL_ARRAY_BUFFER, buffer.name);
        return;
    }
    put(buffer, GL_ARRAY_BUFFER, data.data(),
        static_cast<GLsizeiptr>(data.size() * sizeof(GLfloat)));
}

// The run's blocks, counts_ vertices each from firsts of the arrays.
void ArrayGL::drawRange(const std::vector<GLint>& firsts) {
    if (entry_.multiDrawArrays) {
        entry_.multiDrawArrays(mode_, firsts.data(), counts_.data(),
                               static_cast<GLsizei>(firsts.size()));
    } else {
        for (std::size_t b = 0; b < firsts.size(); ++b) glDrawArrays(mode_, firsts[b], counts_[b]);
    }
}

void ArrayGL::drawIndexedRun() {
    const bool buffers = entry_.buffers();
    // A pointer into the bound buffer is an offset: 0, the start.
    const GLfloat* positions = table_.data();
    if (buffers) {
        bindPerPoint(positionBuffer_, table_);
        positions = nullptr;
    }
    glVertexPointer(3, GL_FLOAT, 0, positions);
    arrayState(GL_NORMAL_ARRAY, runNormalIsPosition_, normalArrayOn_);
    if (runNormalIsPosition_) {
        glNormalPointer(GL_FLOAT, 0, positions);
        normal_.glKnown = false;
    } else {
        normal_.sync(normalRun_, sendNormal);
    }
    arrayState(GL_COLOR_ARRAY, runColours_ != nullptr, colourArrayOn_);
    if (runColours_) {
        const GLfloat* colours = runColours_;
        if (buffers) {
            for (ColourTable& t : colourTables_)
                if (t.colours.data() == runColours_) bindPerPoint(t.buffer, t.colours);
            colours = nullptr;
        }
        glColorPointer(3, GL_FLOAT, 0, colours);
        colour_.glKnown = false;
    } else {
        colour_.sync(colourRun_, sendColour);
    }
    if (buffers) entry_.bindBuffer(GL_ARRAY_BUFFER, 0);

    if (runInOrder_) {
        drawRange(pointFirsts_);
        firsts_.clear();
        counts_.clear();
        pointFirsts_.clear();
        indexCount_ = blockIndexFirst_ = 0;
        return;
    }
    // The run's indices in a buffer too: the draws then read nothing from
    // the program's memory. Each run of the frame has a buffer of its own,
    // given a size rounded up to an eighth of a power of two: the next
    // frame's run there mostly needs the same size, and a driver can then
    // reuse the store it had rather than allocate one.
    const GLuint* indices = indices_.data();
    if (buffers) {
        if (runsThisFrame_ == indexBuffers_.size()) indexBuffers_.emplace_back();
        // indices_ holds a power of two of at least 4096, and at least the
        // run: it holds what is sent.
        const std::size_t step = std::max<std::size_t>(1024, std::bit_ceil(indexCount_) / 8);
        const std::size_t send = (indexCount_ + step - 1) / step * step;
        put(indexBuffers_[runsThisFrame_++], GL_ELEMENT_ARRAY_BUFFER, indices,
            static_cast<GLsizeiptr>(send * sizeof(GLuint)));
        indices = nullptr;  // offsets into the buffer
    }
    if (entry_.multiDrawElements) {
        blockIndices_.clear();
        for (GLint first : firsts_) blockIndices_.push_back(indices + first);
        entry_.multiDrawElements(mode_, counts_.data(), GL_UNSIGNED_INT, blockIndices_.data(),
                                 static_cast<GLsizei>(firsts_.size()));
    } else {
        for (std::size_t b = 0; b < firsts_.size(); ++b)
            glDrawElements(mode_, counts_[b], GL_UNSIGNED_INT, indices + firsts_[b]);
    }
    if (buffers) entry_.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    firsts_.clear();
    counts_.clear();
    pointFirsts_.clear();
    indexCount_ = blockIndexFirst_ = 0;
}
