/*
 * Defines a rename with C linkage that the process calls in place of the C library's. While
 * failWith holds a nonzero errno value, each call is refused and counted; otherwise it goes to the
 * next rename the dynamic linker finds.
 */
#include "tests/support/FailingRename.h"

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

std::atomic<int> failWith{0};  // 0: renames go through
std::atomic<int> refusedCount{0};

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    if (const int error = failWith.load()) {
        ++refusedCount;
        errno = error;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    // Looked up once, on the first call that goes through.
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

FailingRename::FailingRename(int error) {
    refusedCount = 0;
    failWith = error;
}

FailingRename::~FailingRename() {
    failWith = 0;
}

int FailingRename::refused() const {
    return refusedCount.load();
}
