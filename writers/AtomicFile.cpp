#include "writers/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(_WIN32)
#include <io.h>
#endif

#include <cerrno>
#include <cstring>
#include <vector>

#include "writers/NativeFile.h"
#include "writers/TempFileCleanup.h"

namespace {

std::string failure(const std::string& path, int error) {
    return "cannot write '" + path + "': " + std::strerror(error);
}

std::string folderOf(const std::string& path);

// Platform section: links, syncing to the disk, permissions.
#if defined(_WIN32)
constexpr const char* kSeparators = "/\\";
// Links on Windows need privileges to make; they are not followed.
std::string followLinks(const std::string& path, const std::string&) {
    return path;
}
int syncFile(int fd) {
    return _commit(fd) == 0 ? 0 : errno;
}
// A folder cannot be opened to sync it; the rename is the file system's.
int syncFolder(const std::string&) {
    return 0;
}
void setPermissions(int, const std::string&) {}  // no permission bits beyond read-only
#else
constexpr const char* kSeparators = "/";
// The path with its symbolic links followed, as far as they lead: the last
// link's target when that does not exist yet (it is then created there).
// Folders on the way need no resolving: the temporary file sits beside the
// final name, whichever way the folder is reached.
std::string followLinks(const std::string& path, const std::string& name) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit
        struct stat st;
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::vector<char> buf(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = readlink(p.c_str(), buf.data(), buf.size());
        if (n < 0) throw AtomicFile::Error(failure(name, errno));
        if (std::size_t(n) >= buf.size()) throw AtomicFile::Error(failure(name, ENAMETOOLONG));
        const std::string link(buf.data(), std::size_t(n));
        p = link.front() == '/' ? link : folderOf(p) + link;
    }
    throw AtomicFile::Error(failure(name, ELOOP));
}
int syncFile(int fd) {
    return fsync(fd) == 0 ? 0 : errno;
}
int syncFolder(const std::string& dir) {
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return error;
}
// mkstemp makes the file private. A file replaced keeps its permissions; a
// new one gets what a new file normally gets.
void setPermissions(int fd, const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
}
#endif

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(path) {
    if (path.empty()) throw Error(failure(path, ENOENT));
    // stat() follows every link, the kernel's own (/dev/stdout, /proc/self/fd)
    // included, which name no path a temporary file could sit beside.
    struct stat st;
    const bool exists = NativeFile::stat(path, st) == 0;
    if (exists && S_ISDIR(st.st_mode)) throw Error(failure(path, EISDIR));
    if (exists && !S_ISREG(st.st_mode)) {
        target_ = path;
        openDirect();
    } else {
        target_ = followLinks(path, path);
        openTemporary();
    }
}

void AtomicFile::openDirect() {
    direct_ = true;
    const int fd = NativeFile::open(target_, O_WRONLY);
    if (fd < 0) throw Error(failure(path_, errno));
    file_ = fdopen(fd, "wb");
    if (!file_) {
        const int error = errno;
        close(fd);
        throw Error(failure(path_, error));
    }
}

void AtomicFile::openTemporary() {
    // A hidden sibling, so the rename stays within one file system.
    const std::string dir = folderOf(target_);
    const std::string base = target_.substr(dir.size());
    if (base.empty()) throw Error(failure(path_, EISDIR));
    std::string name = dir + "." + base + ".XXXXXX";
    const int fd = NativeFile::makeTemporary(name);
    if (fd < 0) throw Error(failure(path_, errno));
    temp_ = name;
    cleanupSlot_ = TempFileCleanup::add(temp_.c_str());
    setPermissions(fd, target_);
    file_ = fdopen(fd, "wb");
    if (!file_) {
        const int error = errno;
        close(fd);
        discard();
        throw Error(failure(path_, error));
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::commit() {
    if (!file_) throw Error(failure(path_, EBADF));
    errno = 0;
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    int error = written ? 0 : errno ? errno : EIO;
    // The data reaches the disk before the name does: a crash after the
    // rename never shows an empty or half file under the final name. (A
    // terminal or a pipe has nothing to sync.)
    if (!error && !direct_) error = syncFile(fileno(file_));
    errno = 0;
    if (std::fclose(file_) != 0 && !error) error = errno ? errno : EIO;
    file_ = nullptr;
    if (error) {
        discard();
        throw Error(failure(path_, error));
    }
    if (direct_) return;
    if (!NativeFile::replace(temp_, target_)) {
        error = errno;
        discard();
        throw Error(failure(path_, error));
    }
    TempFileCleanup::forget(cleanupSlot_);
    cleanupSlot_ = -1;
    temp_.clear();
    // The rename itself is made durable by syncing the folder that holds it.
    error = syncFolder(folderOf(target_));
    if (error) throw Error(failure(path_, error) + " (syncing its folder)");
}

void AtomicFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        NativeFile::remove(temp_);
        TempFileCleanup::forget(cleanupSlot_);
        cleanupSlot_ = -1;
        temp_.clear();
    }
}
