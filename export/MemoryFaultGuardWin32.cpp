#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "export/MemoryFaultGuard.h"
#include "writers/TempFileCleanup.h"

// Windows: the GL driver is the system's (opengl32), not Mesa's llvmpipe, so
// only the runtime's end by std::terminate (a std::bad_alloc that cannot
// pass through C frames) is told as memory running out.
namespace {

struct GuardState {
    char line[512];
    std::size_t length = 0;
    std::size_t probeBytes = 0;
    std::terminate_handler previousTerminate = nullptr;
};
GuardState state;

[[noreturn]] void onTerminate() {
    TempFileCleanup::removeAll();
    if (MemoryFaultGuard::memoryShort(state.probeBytes)) {
        std::fwrite(state.line, 1, state.length, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    state.previousTerminate();
    std::abort();
}

}  // namespace

MemoryFaultGuard::MemoryFaultGuard(const std::string& line, std::size_t probeBytes) {
    state.length = std::min(line.size(), sizeof state.line - 1);
    line.copy(state.line, state.length);
    state.line[state.length++] = '\n';
    state.probeBytes = probeBytes;
    state.previousTerminate = std::set_terminate(onTerminate);
}

MemoryFaultGuard::~MemoryFaultGuard() {
    std::set_terminate(state.previousTerminate);
}

bool MemoryFaultGuard::memoryShort(std::size_t bytes) {
    void* p = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_READWRITE);
    if (!p) return true;
    VirtualFree(p, 0, MEM_RELEASE);
    return false;
}
