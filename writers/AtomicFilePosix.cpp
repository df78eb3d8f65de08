#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "writers/AtomicFile.h"

// POSIX: links are followed, the data and the folder's new name are synced
// with fsync, and permissions are those of the file replaced.

const char* const AtomicFile::kSeparators = "/";

// The path with its symbolic links followed, as far as they lead: the last
// link's target when that does not exist yet (it is then created there).
// Folders on the way need no resolving: the temporary file sits beside the
// final name, whichever way the folder is reached.
std::string AtomicFile::followLinks(const std::string& path, const std::string& name) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit
        struct stat st;
        if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::vector<char> buf(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = readlink(p.c_str(), buf.data(), buf.size());
        if (n < 0) throw Error(failure(name, errno));
        if (std::size_t(n) >= buf.size()) throw Error(failure(name, ENAMETOOLONG));
        const std::string link(buf.data(), std::size_t(n));
        p = link.front() == '/' ? link : folderOf(p) + link;
    }
    throw Error(failure(name, ELOOP));
}

int AtomicFile::syncFile(int fd) {
    return fsync(fd) == 0 ? 0 : errno;
}

int AtomicFile::syncFolder(const std::string& dir) {
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return error;
}

// mkstemp makes the file private. A file replaced keeps its permissions; a
// new one gets what a new file normally gets.
void AtomicFile::setPermissions(int fd, const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
}
