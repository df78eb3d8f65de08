// Text for the standard streams, which reaches a user's console readable:
// the program's texts are UTF-8, and a Windows console shows bytes in its
// own (OEM) code page, so there it goes as UTF-16 (WriteConsoleW). Into a
// file or a pipe, and everywhere on Linux, the UTF-8 bytes go as they are.
#pragma once

#include <cstdio>
#include <string>

class ConsoleText {
  public:
    // false when the text could not be written.
    static bool write(std::FILE* stream, const std::string& utf8);
};
