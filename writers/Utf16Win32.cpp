// Windows only: its system calls take UTF-16 names, while Linux takes the
// program's UTF-8 as it is and needs no conversion.
#include <windows.h>

#include "writers/Utf16.h"

std::wstring Utf16::fromUtf8(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

std::string Utf16::toUtf8(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string utf8(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), utf8.data(), n, nullptr,
                        nullptr);
    return utf8;
}

bool Utf16::fromUtf8(const char* utf8, wchar_t* out, int capacity) {
    return MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out, capacity) > 0;
}
