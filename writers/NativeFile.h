// The file operations of the writers, the scene reader and the programs'
// checks, on paths that are UTF-8 throughout the program. POSIX passes the
// bytes through unchanged; Windows converts them to UTF-16 here and calls
// the wide functions, so a name outside the ANSI code page (ñ in a folder
// called Música, ł, 漢字) reaches the file system as typed.
//
// Each function behaves as the C or POSIX call it is named after and reports
// failures through errno.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

class NativeFile {
  public:
    // stat(): follows links. 0 on success, -1 with errno set.
    static int stat(const std::string& path, struct stat& out);
    // open(): flags as for open() (O_BINARY is added on Windows).
    static int open(const std::string& path, int flags);
    // fopen().
    static std::FILE* fopen(const std::string& path, const char* mode);
    // mkstemp(): `pattern` ends in "XXXXXX", which becomes the new file's
    // unique suffix. The file is created empty, private to the user, opened
    // for reading and writing; returns its descriptor, or -1.
    static int makeTemporary(std::string& pattern);
    // unlink().
    static int remove(const std::string& path);
    // rename() that replaces an existing target in one step (Windows' own
    // rename refuses one). false with errno set.
    static bool replace(const std::string& from, const std::string& to);
    // `path` made absolute against the working folder, in the platform's own
    // form (on Windows with backslashes and "." and ".." resolved), as the
    // program keeps the paths it shows and remembers.
    static std::string absolute(const std::string& path);
    // Whether two absolute paths name the same file by their spelling: on
    // Windows letters compare without case, as its file systems do.
    static bool samePath(const std::string& a, const std::string& b);
#if defined(_WIN32)
    // The errno value that stands for a Windows error code (GetLastError()),
    // so that every file failure is told in the C library's words.
    static int errnoOf(unsigned long windowsError);
#endif
};
