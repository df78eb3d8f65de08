/*
 * Passes UTF-8 paths straight to the POSIX and C calls; makeTemporary and absolute do more,
 * copying mkstemp's pattern into a writable buffer and resolving a leading "." or ".." against the
 * working folder.
 */
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "writers/NativeFile.h"

// POSIX takes the UTF-8 bytes as they are.

int NativeFile::stat(const std::string& path, struct stat& out) {
    return ::stat(path.c_str(), &out);
}

int NativeFile::open(const std::string& path, int flags) {
    // O_CLOEXEC is always added, so the descriptor is not inherited by programs this process
    // starts.
    return ::open(path.c_str(), flags | O_CLOEXEC);
}

std::FILE* NativeFile::fopen(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

int NativeFile::makeTemporary(std::string& pattern) {
    // mkstemp rewrites its argument in place, so it gets a NUL-terminated copy, and pattern
    // changes only on success.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd >= 0) pattern = name.data();
    return fd;
}

int NativeFile::remove(const std::string& path) {
    return unlink(path.c_str());
}

bool NativeFile::replace(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Leading "./" and "../" are taken off against the working folder; the rest
// is kept as written (links are not followed: the name stays the user's).
std::string NativeFile::absolute(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char* cwd = ::getcwd(nullptr, 0);
    // Without a working folder the path is returned as given.
    if (!cwd) return path;
    std::string base = cwd;
    std::free(cwd);
    std::string rest = path;
    for (;;) {
        if (rest == "." || rest.rfind("./", 0) == 0) {
            rest.erase(0, std::min<std::size_t>(rest.size(), 2));
        } else if (rest == ".." || rest.rfind("../", 0) == 0) {
            rest.erase(0, std::min<std::size_t>(rest.size(), 3));
            const std::size_t slash = base.rfind('/');
            // ".." cuts base at its last slash but never below the root: "/home/u" with "../x"
            // gives "/home/x", and "/home" with ".." gives "/".
            base.resize(slash == 0 || slash == std::string::npos ? 1 : slash);
        } else {
            break;
        }
    }
    if (rest.empty()) return base;
    // A base of "/" already ends in a slash, so no second one is added.
    return base.back() == '/' ? base + rest : base + "/" + rest;
}

bool NativeFile::samePath(const std::string& a, const std::string& b) {
    // The spellings are compared byte for byte.
    return a == b;
}
