#include "writers/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "writers/NativeFile.h"
#include "writers/SystemError.h"
#include "writers/TempFileCleanup.h"

std::string AtomicFile::failure(const std::string& path, int error) {
    return "cannot write '" + path + "': " + SystemError::text(error);
}

std::string AtomicFile::folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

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
