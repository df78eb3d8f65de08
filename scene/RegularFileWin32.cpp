// Windows: the file is opened by its UTF-16 name without waiting, and its
// kind asked of the handle (there is no fstat on a named pipe or device).
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "scene/RegularFile.h"
#include "writers/NativeFile.h"
#include "writers/SystemError.h"
#include "writers/Utf16.h"

namespace {

std::string reason(DWORD error) {
    return SystemError::text(NativeFile::errnoOf(error));
}

class Handle {
  public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }

  private:
    HANDLE h_;
};

}  // namespace

RegularFile::Kind RegularFile::read(const std::string& path, std::size_t limit, std::string& bytes,
                                    std::string& systemError) {
    bytes.clear();
    // Backup semantics open a folder too, so that it can be told apart; a
    // pipe's client end opens without waiting (a busy pipe fails at once).
    const Handle file(CreateFileW(Utf16::fromUtf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        systemError = reason(GetLastError());
        return Kind::Unreadable;
    }
    switch (GetFileType(file.get())) {
        case FILE_TYPE_DISK:
            break;
        case FILE_TYPE_PIPE:
            return Kind::Pipe;
        case FILE_TYPE_CHAR:
            return Kind::Device;
        default:
            return Kind::Other;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(file.get(), &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return Kind::Folder;
    bytes.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const DWORD want = DWORD(std::min<std::size_t>(limit - got, 1u << 20));
        DWORD n = 0;
        if (!ReadFile(file.get(), bytes.data() + got, want, &n, nullptr)) {
            systemError = reason(GetLastError());
            bytes.clear();
            return Kind::Unreadable;
        }
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return Kind::Regular;
}
