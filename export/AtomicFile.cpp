/*
 * Writes a file through a hidden temporary in the same folder, which replaces the target only on
 * commit. The constructor makes the temporary with mkstemp and opens it as a stdio stream in
 * file_. The caller writes through that stream, then commit flushes, closes and renames it over
 * path_. The destructor calls discard, which closes and deletes any temporary still present, so an
 * uncommitted or failed write leaves the target untouched. Each failure throws Error with the path
 * and the system's message.
 */
#include "export/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(_WIN32)
#include <windows.h>
#endif

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string failure(const std::string& path, int error) {
    return "cannot write '" + path + "': " + std::strerror(error);
}

// Platform section: folder separators, and a rename that replaces the target
// (Windows' rename() refuses an existing one).
#if defined(_WIN32)
constexpr const char* kSeparators = "/\\";
void makeReadableByAll(int) {}  // no permission bits beyond read-only
bool replace(const std::string& from, const std::string& to) {
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    // Only access denied maps to EACCES; any other Windows error becomes EIO, so failure() always
    // has an errno to describe.
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return false;
}
#else
constexpr const char* kSeparators = "/";
// mkstemp makes the file private; give it what a new file normally gets.
void makeReadableByAll(int fd) {
    // umask can be read only by setting it, so it is set to 0 and restored at once; with a mask of
    // 022 the file gets 0644.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}
bool replace(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
#endif

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(path) {
    // A hidden sibling, so the rename stays within one file system.
    const std::size_t slash = path.find_last_of(kSeparators);
    // Example: "out/a.png" gives dir "out/" and base "a.png", so the pattern is
    // "out/.a.png.XXXXXX"; a path without a separator gets its temporary in the current folder.
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // A path that ends in a separator names no file, so it is refused like a folder.
    if (base.empty()) throw Error(failure(path, EISDIR));
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw Error(failure(path, EISDIR));
    std::string pattern = dir + "." + base + ".XXXXXX";
    // mkstemp rewrites the X's in place, so it needs its own writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) throw Error(failure(path, errno));
    // temp_ is set as soon as the file exists, so any later failure, and the destructor, can
    // unlink it.
    temp_ = name.data();
    makeReadableByAll(fd);
    file_ = fdopen(fd, "wb");
    if (!file_) {
        const int error = errno;
        close(fd);
        unlink(temp_.c_str());
        throw Error(failure(path, error));
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::commit() {
    if (!file_) throw Error(failure(path_, EBADF));
    errno = 0;
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    // errno is cleared first and read right after each step; a step that fails without setting
    // errno reports EIO.
    const int writeError = errno ? errno : EIO;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno ? errno : EIO;
    // fclose releases the stream even when it fails, so file_ is cleared before any throw and
    // discard never closes it twice.
    file_ = nullptr;
    if (!written || !closed) {
        unlink(temp_.c_str());
        // A write error takes precedence; the close error is reported only when the flush
        // succeeded.
        throw Error(failure(path_, written ? closeError : writeError));
    }
    if (!replace(temp_, path_)) {
        const int error = errno;
        unlink(temp_.c_str());
        throw Error(failure(path_, error));
    }
    // Clearing the name stops discard, run by the destructor, from unlinking a name that is now
    // the committed file.
    temp_.clear();
}

void AtomicFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        unlink(temp_.c_str());
        temp_.clear();
    }
}
