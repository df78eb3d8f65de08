// A file that is written whole or not at all: the bytes go to a temporary
// file in the same folder, which commit() renames over the target. Until
// then the target is untouched; a file never committed is removed.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

class AtomicFile {
  public:
    // Why a file could not be written; what() names the path and the cause.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // Creates the temporary file at once, so an unwritable path shows before
    // any work is done. Throws Error.
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    std::FILE* stream() { return file_; }
    const std::string& path() const { return path_; }

    // Flushes, closes and renames onto the target. Throws Error (the
    // temporary file is then removed and the target left as it was).
    void commit();

  private:
    void discard();

    std::string path_;
    std::string temp_;
    std::FILE* file_ = nullptr;
};
