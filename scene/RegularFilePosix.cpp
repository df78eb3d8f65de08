/*
 * Opens the path without blocking, classifies what was opened by its stat mode and reads only from
 * a regular file; Descriptor closes the descriptor on every return.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "scene/RegularFile.h"

namespace {

// Maps a stat mode to a Kind; a mode that none of the tests matches becomes Other.
RegularFile::Kind kindOf(mode_t mode) {
    using Kind = RegularFile::Kind;
    if (S_ISREG(mode)) return Kind::Regular;
    if (S_ISDIR(mode)) return Kind::Folder;
    if (S_ISFIFO(mode)) return Kind::Pipe;
    if (S_ISSOCK(mode)) return Kind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return Kind::Device;
    return Kind::Other;
}

// Closes its descriptor on destruction, unless it is negative from a failed open.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

RegularFile::Kind RegularFile::read(const std::string& path, std::size_t limit, std::string& bytes,
                                    std::string& systemError) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO that has no writer returns at once instead
    // of waiting for one; it changes nothing for a regular file.
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st;
    if (fd.get() < 0) {
        // Saved first, as the stat below may overwrite errno.
        const int error = errno;
        // A socket cannot be opened at all (ENXIO): say what it is.
        if (stat(path.c_str(), &st) == 0 && kindOf(st.st_mode) != Kind::Regular)
            return kindOf(st.st_mode);
        systemError = std::strerror(error);
        return Kind::Unreadable;
    }
    // Taken from the descriptor, not the path, so the kind is that of what will be read.
    if (fstat(fd.get(), &st) != 0) {
        systemError = std::strerror(errno);
        return Kind::Unreadable;
    }
    if (const Kind kind = kindOf(st.st_mode); kind != Kind::Regular) return kind;
    // Sized to the limit, then trimmed to what was read: limit 100 on a 40-byte file reads 40,
    // then 0, leaving 40 bytes.
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            systemError = std::strerror(errno);
            bytes.clear();
            return Kind::Unreadable;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    return Kind::Regular;
}
