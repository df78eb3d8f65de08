// The temporary files of writes in progress, removed when the process is
// ended by a signal (Ctrl+C, kill, a closed terminal) so that none is left
// behind; the process then dies of that same signal, as its parent expects.
//
// A signal handler can reach only static storage, so the paths are kept in a
// fixed table made before any signal can arrive: the handler neither
// allocates nor locks, and unlink() is safe to call there.
#pragma once

class TempFileCleanup {
  public:
    // Installs the handlers for SIGINT, SIGTERM and SIGHUP (a signal the
    // process was told to ignore stays ignored). Call once, early in main.
    static void removeOnSignals();

    // Records a temporary file; returns its slot, or -1 when the path is too
    // long or the table full (the file is then only removed normally).
    static int add(const char* path);
    // Forgets the file in this slot (-1: nothing).
    static void forget(int slot);

    // Removes every recorded file. Async-signal-safe: for handlers of fatal
    // faults as well.
    static void removeAll();

    static constexpr int kSlots = 8;
    static constexpr int kPathBytes = 4096;  // PATH_MAX on Linux, NUL included

  private:
    // unlink() of a UTF-8 path, per platform; async-signal-safe.
    static void removeFile(const char* path);
};
