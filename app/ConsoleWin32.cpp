// Windows has its own side because Quillow.exe is a GUI program, started
// without standard streams: it borrows its parent's console, and shows the
// text in a message box where there is none.
#include <windows.h>

#include <cstdio>

#include "app/Console.h"
#include "writers/ConsoleText.h"
#include "writers/Utf16.h"

namespace {

bool usable(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}

}  // namespace

// Standard handles that the parent gave (a pipe, a redirection to a file)
// stay as they are; only those missing are pointed at the parent's console.
void Console::attach() {
    const bool out = usable(STD_OUTPUT_HANDLE), err = usable(STD_ERROR_HANDLE);
    if (out && err) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

void Console::print(const std::string& text, bool error) {
    // Started from Explorer or a shortcut, nobody sees the standard streams:
    // the help or the error shows in a message box instead.
    if (!usable(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
        MessageBoxW(nullptr, Utf16::fromUtf8(text).c_str(), L"Quillow",
                    MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
        return;
    }
    // A console as UTF-16, a file or a pipe as UTF-8.
    ConsoleText::write(error ? stderr : stdout, text);
}
