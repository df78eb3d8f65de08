#include "writers/TempFileCleanup.h"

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

}  // namespace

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
        if (s.used.load()) removeFile(s.path);
}
