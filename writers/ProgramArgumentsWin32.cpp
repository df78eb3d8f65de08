// Windows has its own side because the runtime's argv is in the ANSI code
// page, which cannot spell every file name; the wide command line can.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "writers/ProgramArguments.h"
#include "writers/Utf16.h"

// The runtime's argv is the ANSI command line: only its count of arguments
// is a fallback, when the wide one cannot be split.
ProgramArguments::ProgramArguments(int argc, char** argv) {
    int wideCount = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &wideCount)) {
        for (int i = 0; i < wideCount; ++i) arguments_.push_back(Utf16::toUtf8(wide[i]));
        LocalFree(wide);
    } else {
        arguments_.assign(argv, argv + argc);
    }
    for (std::size_t i = 1; i < arguments_.size(); ++i)
        if (arguments_[i] == "/?") arguments_[i] = "--help";
    for (const std::string& a : arguments_) pointers_.push_back(a.c_str());
    pointers_.push_back(nullptr);
}
