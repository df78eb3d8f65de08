// The program's command line as UTF-8, whatever the platform: file names on
// it reach NativeFile as typed. POSIX hands main() the bytes already;
// Windows hands it the command line in the ANSI code page, which loses every
// letter outside it, so there it is read again as UTF-16 and converted.
// On Windows a lone "/?" is the system's way to ask for help: it reads as
// "--help".
#pragma once

#include <string>
#include <vector>

class ProgramArguments {
  public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return static_cast<int>(arguments_.size()); }
    // argv-style: count() pointers, then a null one.
    const char* const* values() const { return pointers_.data(); }

  private:
    std::vector<std::string> arguments_;
    std::vector<const char*> pointers_;
};
