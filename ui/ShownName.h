// Text from the system (a file or folder name, which on Linux is any bytes
// but '/' and NUL) as the toolkit and the window manager can show it: UTF-8.
#pragma once

#include <string>

class ShownName {
  public:
    // `bytes` with each byte that does not belong to well-formed UTF-8
    // (a stray continuation byte, a cut or overlong sequence, a surrogate,
    // beyond U+10FFFF) replaced by U+FFFD; valid UTF-8 is returned as it is.
    static std::string of(const std::string& bytes);
};
