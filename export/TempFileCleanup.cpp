#include "export/TempFileCleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

struct Slot {
    // Set only after path is complete, cleared before path changes: the
    // handler (same thread, any moment) sees a whole path or none.
    std::atomic<bool> used{false};
    char path[TempFileCleanup::kPathBytes];
};
static_assert(std::atomic<bool>::is_always_lock_free);

Slot slots[TempFileCleanup::kSlots];

void onTerminatingSignal(int sig) {
    TempFileCleanup::removeAll();
    // The handler was installed with SA_RESETHAND: the default action is back
    // and the signal, blocked while this runs, ends the process on return.
    raise(sig);
}

}  // namespace

void TempFileCleanup::removeOnSignals() {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction old {};
        if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction act {};
        act.sa_handler = onTerminatingSignal;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESETHAND;
        sigaction(sig, &act, nullptr);
    }
}

int TempFileCleanup::add(const char* path) {
    const std::size_t length = std::strlen(path);
    if (length >= std::size_t(kPathBytes)) return -1;
    for (int i = 0; i < kSlots; ++i) {
        if (slots[i].used.load()) continue;
        std::memcpy(slots[i].path, path, length + 1);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slots[i].used.store(true);
        return i;
    }
    return -1;
}

void TempFileCleanup::forget(int slot) {
    if (slot >= 0 && slot < kSlots) slots[slot].used.store(false);
}

void TempFileCleanup::removeAll() {
    for (Slot& s : slots)
        if (s.used.load()) unlink(s.path);
}
