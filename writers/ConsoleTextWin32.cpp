/*
 * Sends UTF-8 text to a stream: a console gets it as UTF-16 through WriteConsoleW, and a file or
 * pipe gets the bytes through stdio.
 */
#include <io.h>
#include <windows.h>

#include <algorithm>

#include "writers/ConsoleText.h"
#include "writers/Utf16.h"

bool ConsoleText::write(std::FILE* stream, const std::string& utf8) {
    std::fflush(stream);  // what went before comes first
    const intptr_t osHandle = _get_osfhandle(_fileno(stream));
    const HANDLE h = reinterpret_cast<HANDLE>(osHandle);
    DWORD mode = 0;
    // GetConsoleMode fails for handles that are not consoles.
    if (osHandle == -1 || !GetConsoleMode(h, &mode))  // a file or a pipe
        return std::fputs(utf8.c_str(), stream) >= 0 && std::fflush(stream) == 0;
    const std::wstring text = Utf16::fromUtf8(utf8);
    DWORD done = 0;
    // Writes in chunks of at most 8192 UTF-16 units, moving on by the count written; a write of
    // zero counts as failure, which also keeps the loop finite.
    for (std::size_t at = 0; at < text.size(); at += done) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - at, 8192));
        if (!WriteConsoleW(h, text.data() + at, chunk, &done, nullptr) || done == 0) return false;
    }
    return true;
}
