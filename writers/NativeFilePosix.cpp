#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "writers/NativeFile.h"

// POSIX takes the UTF-8 bytes as they are.

int NativeFile::stat(const std::string& path, struct stat& out) {
    return ::stat(path.c_str(), &out);
}

int NativeFile::open(const std::string& path, int flags) {
    return ::open(path.c_str(), flags | O_CLOEXEC);
}

std::FILE* NativeFile::fopen(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

int NativeFile::makeTemporary(std::string& pattern) {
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
