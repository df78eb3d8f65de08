#include <windows.h>

#include <csignal>
#include <initializer_list>

#include "writers/TempFileCleanup.h"
#include "writers/Utf16.h"

// Windows: the C runtime's signals (Ctrl+C is SIGINT; SIGTERM only when
// raised in the process). The runtime resets the handler to the default
// before calling it, so raising the signal again ends the process.
namespace {

void onTerminatingSignal(int sig) {
    TempFileCleanup::removeAll();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void TempFileCleanup::removeOnSignals() {
    for (const int sig : {SIGINT, SIGTERM}) {
        const auto old = std::signal(sig, onTerminatingSignal);
        if (old == SIG_IGN) std::signal(sig, SIG_IGN);
    }
}

// The UTF-8 path as the wide name the file was made under; on the stack, as
// the handler must not allocate.
void TempFileCleanup::removeFile(const char* path) {
    wchar_t wide[kPathBytes];
    if (Utf16::fromUtf8(path, wide, kPathBytes)) DeleteFileW(wide);
}
