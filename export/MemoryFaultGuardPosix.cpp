#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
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
};
GuardState state;

void onFault(int sig) {
    TempFileCleanup::removeAll();
    if (MemoryFaultGuard::memoryShort(state.probeBytes)) {
        const ssize_t ignored = write(STDERR_FILENO, state.line, state.length);
        (void)ignored;
        _exit(1);
    }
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
    if (MemoryFaultGuard::memoryShort(state.probeBytes)) {
        const ssize_t ignored = write(STDERR_FILENO, state.line, state.length);
        (void)ignored;
        _exit(1);
    }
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
}

MemoryFaultGuard::~MemoryFaultGuard() {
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
