// A file that is written whole or not at all: the bytes go to a temporary
// file in the same folder, which commit() makes durable and renames over the
// target. Until then the target is untouched; a file never committed is
// removed, also when the process is ended by a signal (TempFileCleanup).
//
// A symbolic link is followed: its target is written and the link stays. A
// target that is not a regular file (a terminal, a pipe, /dev/null) cannot
// be replaced and is written directly, as a shell's redirection would.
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
    // The file the stream writes until commit(): the temporary file, or the
    // target itself when written directly (for a writer that reads back
    // what it wrote).
    const std::string& writingPath() const { return temp_.empty() ? target_ : temp_; }

    // Flushes, syncs the data to the disk, closes and renames onto the
    // target, then syncs the folder so that the new name survives a crash.
    // Throws Error (the temporary file is then removed and the target left as
    // it was).
    void commit();

  private:
    void openDirect();
    void openTemporary();
    void discard();

    // "cannot write 'path': " and the error's words.
    static std::string failure(const std::string& path, int error);
    // The folder part of path, its last separator included ("" for none).
    static std::string folderOf(const std::string& path);

    // Per platform (AtomicFilePosix.cpp, AtomicFileWin32.cpp):
    // the characters that separate a path's folders;
    static const char* const kSeparators;
    // path with its symbolic links followed; name for messages. Throws Error;
    static std::string followLinks(const std::string& path, const std::string& name);
    // the file's data synced to the disk: 0 or the errno;
    static int syncFile(int fd);
    // a rename within folder dir made durable: 0 or the errno;
    static int syncFolder(const std::string& dir);
    // the temporary file fd given the permissions target will keep.
    static void setPermissions(int fd, const std::string& target);

    std::string path_;    // as the user named it (messages)
    std::string target_;  // what is written: path_ with its links followed
    std::string temp_;    // empty when written directly or done
    int cleanupSlot_ = -1;
    bool direct_ = false;
    std::FILE* file_ = nullptr;
};
