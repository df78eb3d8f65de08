// UTF-8 <-> UTF-16 for the Windows build's calls into the system, which take
// and give wide strings (file names, the command line, message boxes).
// Implemented for Windows only (Utf16Win32.cpp).
#pragma once

#include <string>

class Utf16 {
  public:
    // Invalid UTF-8 becomes U+FFFD, as Windows converts it.
    static std::wstring fromUtf8(const std::string& utf8);
    // A lone surrogate becomes U+FFFD.
    static std::string toUtf8(const std::wstring& utf16);
    // Into a caller's buffer of `capacity` wide characters, NUL included;
    // false when it does not fit. Allocates nothing: for signal handlers.
    static bool fromUtf8(const char* utf8, wchar_t* out, int capacity);
};
