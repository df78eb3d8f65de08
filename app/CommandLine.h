// quillow's command line: at most one scene file to open at start, or
// -h, --help or --version. Anything else is refused with one line and status 2.
// The texts are in the user's language: make the Translation first.
#pragma once

#include <optional>
#include <string>

class CommandLine {
  public:
    // What to do instead of running: text for standard output (status 0)
    // or standard error (status 2).
    struct Exit {
        int status = 0;
        std::string text;
    };

    // Exit when the program should not run; otherwise scenePath() tells
    // the scene to open (empty: none).
    std::optional<Exit> parse(int argc, const char* const* argv);
    const std::string& scenePath() const { return scenePath_; }

  private:
    std::string scenePath_;
};
