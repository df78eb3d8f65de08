#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <random>

#include "writers/NativeFile.h"
#include "writers/Utf16.h"

// Windows: every UTF-8 path is converted to UTF-16 and given to the wide
// call; the narrow ones would read it in the ANSI code page.

int NativeFile::stat(const std::string& path, struct stat& out) {
    struct _stat64 st;
    if (_wstat64(Utf16::fromUtf8(path).c_str(), &st) != 0) return -1;
    out = {};
    out.st_mode = st.st_mode;
    out.st_size = static_cast<decltype(out.st_size)>(st.st_size);
    out.st_mtime = static_cast<decltype(out.st_mtime)>(st.st_mtime);
    return 0;
}

int NativeFile::open(const std::string& path, int flags) {
    return _wopen(Utf16::fromUtf8(path).c_str(), flags | O_BINARY);
}

std::FILE* NativeFile::fopen(const std::string& path, const char* mode) {
    return _wfopen(Utf16::fromUtf8(path).c_str(), Utf16::fromUtf8(mode).c_str());
}

int NativeFile::makeTemporary(std::string& pattern) {
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::size_t suffix = pattern.size() - 6;
    if (pattern.size() < 6 || pattern.compare(suffix, 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    std::random_device random;  // rand_s: no seed to share between processes
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = pattern;
        for (std::size_t i = suffix; i < name.size(); ++i)
            name[i] = kLetters[random() % (sizeof kLetters - 1)];
        const int fd =
            _wopen(Utf16::fromUtf8(name).c_str(),
                   O_RDWR | O_CREAT | O_EXCL | O_BINARY | O_NOINHERIT, _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            pattern = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

int NativeFile::remove(const std::string& path) {
    return _wunlink(Utf16::fromUtf8(path).c_str());
}

bool NativeFile::replace(const std::string& from, const std::string& to) {
    if (MoveFileExW(Utf16::fromUtf8(from).c_str(), Utf16::fromUtf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = errnoOf(GetLastError());
    return false;
}

int NativeFile::errnoOf(unsigned long windowsError) {
    switch (windowsError) {
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_SHARING_VIOLATION:  // another program holds the file open
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_DISK_FULL:
            return ENOSPC;
        default:
            return EIO;
    }
}

// GetFullPathNameW: backslashes, "." and ".." resolved, the drive's working
// folder for "C:name"; any length (the manifest makes the program long-path
// aware).
std::string NativeFile::absolute(const std::string& path) {
    if (path.empty()) return path;
    const std::wstring wide = Utf16::fromUtf8(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(wide.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (n == 0) return path;
        if (n < full.size()) {
            full.resize(n);
            return Utf16::toUtf8(full);
        }
        full.resize(n);  // n counts the terminating NUL when it did not fit
    }
}

bool NativeFile::samePath(const std::string& a, const std::string& b) {
    const std::wstring wa = Utf16::fromUtf8(a), wb = Utf16::fromUtf8(b);
    return CompareStringOrdinal(wa.c_str(), int(wa.size()), wb.c_str(), int(wb.size()), TRUE) ==
           CSTR_EQUAL;
}
