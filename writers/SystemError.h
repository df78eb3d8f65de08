// The system's own words for why a file operation failed, for messages that
// name the file and then the cause. On Linux that is strerror; on Windows the
// system's message in the user's language (FormatMessageW), and for a file
// that another program holds open, kInUse, which the viewer translates.
#pragma once

#include <string>

class SystemError {
  public:
    // The cause a sharing violation is told with (Windows only: elsewhere a
    // file is never locked against others).
    static constexpr const char* kInUse = "in use by another program";

    // The text for an errno value (on Windows, also the values that
    // NativeFile::errnoOf gives for the system's codes).
    static std::string text(int error);
};
