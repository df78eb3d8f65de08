#include "writers/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string failure(const std::string& path, int error) {
    return "cannot write '" + path + "': " + std::strerror(error);
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(path) {
    // A hidden sibling, so the rename stays within one file system.
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) throw Error(failure(path, EISDIR));
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw Error(failure(path, EISDIR));
    std::string pattern = dir + "." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) throw Error(failure(path, errno));
    temp_ = name.data();
    // mkstemp makes the file private; give it what a new file normally gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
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
    const int writeError = errno ? errno : EIO;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno ? errno : EIO;
    file_ = nullptr;
    if (!written || !closed) {
        unlink(temp_.c_str());
        throw Error(failure(path_, written ? closeError : writeError));
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        unlink(temp_.c_str());
        throw Error(failure(path_, error));
    }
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
