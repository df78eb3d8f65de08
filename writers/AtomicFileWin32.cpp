#include <io.h>

#include <cerrno>

#include "writers/AtomicFile.h"

// Windows has its own side because it has no fsync, no folder to open and
// sync, links that need privileges to make, and no permission bits beyond
// read-only; it also takes the backslash as a separator.

const char* const AtomicFile::kSeparators = "/\\";

// Links are not followed: the file at path itself is replaced.
std::string AtomicFile::followLinks(const std::string& path, const std::string&) {
    return path;
}

int AtomicFile::syncFile(int fd) {
    return _commit(fd) == 0 ? 0 : errno;
}

// A folder cannot be opened to sync it; the rename is the file system's.
int AtomicFile::syncFolder(const std::string&) {
    return 0;
}

void AtomicFile::setPermissions(int, const std::string&) {}
