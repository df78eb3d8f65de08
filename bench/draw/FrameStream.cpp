/*
 * Saves and loads a FrameStream as two arrays, ops first and then args. Each array is a 64-bit
 * element count followed by the raw elements in host byte order. load also recounts the Vertex3dv
 * ops into vertices.
 */
#include "bench/draw/FrameStream.h"

#include <cstdio>
#include <memory>

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

template <class T>
bool writeAll(std::FILE* f, const std::vector<T>& v) {
    const std::uint64_t n = v.size();
    // An empty vector writes only its count of 0, and writing zero elements still compares equal
    // to n.
    return std::fwrite(&n, sizeof n, 1, f) == 1 && std::fwrite(v.data(), sizeof(T), n, f) == n;
}

template <class T>
bool readAll(std::FILE* f, std::vector<T>& v) {
    std::uint64_t n = 0;
    if (std::fread(&n, sizeof n, 1, f) != 1) return false;
    // The vector is sized to the count read before its elements are read into it; a file shorter
    // than the count makes fread return less than n, and load fails.
    v.resize(n);
    return std::fread(v.data(), sizeof(T), n, f) == n;
}

}  // namespace

bool FrameStream::save(const std::string& path) const {
    File f(std::fopen(path.c_str(), "wb"), &std::fclose);
    return f && writeAll(f.get(), ops) && writeAll(f.get(), args);
}

bool FrameStream::load(const std::string& path) {
    File f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f || !readAll(f.get(), ops) || !readAll(f.get(), args)) return false;
    vertices = 0;
    // The comparison yields 0 or 1, so each Vertex3dv op adds exactly one to vertices.
    for (GlOp op : ops) vertices += op == GlOp::Vertex3dv;
    return true;
}
