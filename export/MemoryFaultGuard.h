// Mesa's drawing code does not check every allocation: when memory runs out
// (a process limit such as `ulimit -v`), it dereferences the null it got and
// the process dies of SIGSEGV. While a guard lives, such a fault ends the
// process with the given one-line message and status 1 instead, and without
// leaving temporary files (TempFileCleanup) — but only when memory has in
// fact run out; any other fault stays what it is, a crash with a core dump.
// The same holds for LLVM's std::bad_alloc, which cannot pass through Mesa
// and ends the process in std::terminate. On POSIX what the guarded code
// writes to standard error meanwhile is held back and passed on when the
// guard ends or the fault is not memory: a memory fault shows the one line
// only, whichever allocation failed first.
//
// The handler can reach only static storage: there is one guard at a time,
// and its message is copied into a fixed buffer when it is made.
#pragma once

#include <cstddef>
#include <string>

class MemoryFaultGuard {
  public:
    // line: what to print, without the newline. probeBytes: an allocation of
    // this size that fails shows that memory has run out; make it at least as
    // large as the largest block the guarded code asks for.
    MemoryFaultGuard(const std::string& line, std::size_t probeBytes);
    ~MemoryFaultGuard();  // the previous handlers again
    MemoryFaultGuard(const MemoryFaultGuard&) = delete;
    MemoryFaultGuard& operator=(const MemoryFaultGuard&) = delete;

    // True when the process cannot map this many more bytes. Async-signal-safe.
    static bool memoryShort(std::size_t bytes);
};
