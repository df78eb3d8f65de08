#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "export/MemoryFaultGuard.h"
#include "writers/TempFileCleanup.h"

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

struct GuardState {
    char line[512];
    std::size_t length = 0;
    std::size_t probeBytes = 0;
    struct sigaction previous[kSignalCount];
    std::terminate_handler previousTerminate = nullptr;
    // Standard error while the guard lives goes to `held` (a file in memory);
    // `stderrCopy` is the real one. -1: not held.
    int held = -1;
    int stderrCopy = -1;
};
GuardState state;

// The real standard error, for the one line of a fault.
int realStderr() {
    return state.stderrCopy >= 0 ? state.stderrCopy : STDERR_FILENO;
}

// The guarded code's own lines on standard error are held back: when memory
// runs out, LLVM prints "LLVM ERROR: out of memory" before it aborts, or not,
// depending on which allocation failed first, and the tool's one line says
// it all. Otherwise they are passed on when the guard ends or the fault is
// not memory. Holding fails quietly: the lines then go out as they come.
void holdStderr() {
    std::fflush(stderr);
    const int held = memfd_create("quillow-export-stderr", MFD_CLOEXEC);
    if (held < 0) return;
    const int copy = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (copy < 0 || dup2(held, STDERR_FILENO) < 0) {
        if (copy >= 0) close(copy);
        close(held);
        return;
    }
    state.held = held;
    state.stderrCopy = copy;
}

// Puts the real standard error back and passes on what was held.
// Async-signal-safe.
void releaseStderr() {
    if (state.held < 0) return;
    dup2(state.stderrCopy, STDERR_FILENO);
    close(state.stderrCopy);
    state.stderrCopy = -1;
    static char buffer[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t n = pread(state.held, buffer, sizeof buffer, at);
        if (n <= 0) break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(STDERR_FILENO, buffer + done, std::size_t(n - done));
            if (w <= 0) break;
            done += w;
        }
        at += n;
    }
    close(state.held);
    state.held = -1;
}

[[noreturn]] void tellMemoryRanOut() {
    const ssize_t ignored = write(realStderr(), state.line, state.length);
    (void)ignored;
    _exit(1);
}

void onFault(int sig) {
    TempFileCleanup::removeAll();
    if (MemoryFaultGuard::memoryShort(state.probeBytes)) tellMemoryRanOut();
    releaseStderr();
    // Not memory: the handler from before takes over (the default action, or
    // a sanitizer's report), met again when the fault repeats on return or
    // when abort() raises its signal a second time.
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig) sigaction(sig, &state.previous[i], nullptr);
}

// LLVM, compiling Mesa's shaders, throws std::bad_alloc through Mesa's C
// frames, which cannot pass it on: the runtime ends the process there, and by
// default prints its own lines about it first.
[[noreturn]] void onTerminate() {
    TempFileCleanup::removeAll();
    if (MemoryFaultGuard::memoryShort(state.probeBytes)) tellMemoryRanOut();
    releaseStderr();
    state.previousTerminate();
    std::abort();  // a terminate handler may not return
}

}  // namespace

MemoryFaultGuard::MemoryFaultGuard(const std::string& line, std::size_t probeBytes) {
    state.length = std::min(line.size(), sizeof state.line - 1);
    std::memcpy(state.line, line.data(), state.length);
    state.line[state.length++] = '\n';
    state.probeBytes = probeBytes;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction act {};
        act.sa_handler = onFault;
        sigemptyset(&act.sa_mask);
        sigaction(kSignals[i], &act, &state.previous[i]);
    }
    state.previousTerminate = std::set_terminate(onTerminate);
    holdStderr();
}

MemoryFaultGuard::~MemoryFaultGuard() {
    std::fflush(stderr);
    releaseStderr();
    std::set_terminate(state.previousTerminate);
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &state.previous[i], nullptr);
}

bool MemoryFaultGuard::memoryShort(std::size_t bytes) {
    // Mapping only reserves address space (nothing is touched), which is
    // what a limit such as `ulimit -v` counts.
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return true;
    munmap(p, bytes);
    return false;
}
