// The C library's texts on Windows are English whatever the user's language;
// the system's own messages are in it. An errno value is taken back to the
// system's code it stands for (NativeFile::errnoOf), whose message is asked
// for in the user's interface language.
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "writers/SystemError.h"
#include "writers/Utf16.h"

namespace {

DWORD windowsCode(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EISDIR:  // what Windows itself says of a folder opened as a file
            return ERROR_ACCESS_DENIED;
        case ENOENT:
            return ERROR_PATH_NOT_FOUND;
        case ENOSPC:
            return ERROR_DISK_FULL;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        case ENAMETOOLONG:
            return ERROR_FILENAME_EXCED_RANGE;
        case EROFS:
            return ERROR_WRITE_PROTECT;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return 0;
    }
}

}  // namespace

std::string SystemError::text(int error) {
    if (error == EBUSY) return kInUse;
    const DWORD code = windowsCode(error);
    wchar_t* message = nullptr;
    if (code &&
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr) &&
        message) {
        std::wstring text(message);
        LocalFree(message);
        // One clause inside a sentence: no line end, no final full stop.
        while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' ||
                                 text.back() == L' ' || text.back() == L'.'))
            text.pop_back();
        if (!text.empty()) return Utf16::toUtf8(text);
    }
    return std::strerror(error);
}
