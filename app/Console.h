// Where the viewer's command-line texts go: --help and --version, a refused
// option, a scene that cannot be opened at start. On Linux that is the
// terminal's standard output and error. Quillow.exe is a GUI program with
// neither: it takes the console of the program that started it, when there
// is one, and shows the text in a message box when there is none.
#pragma once

#include <string>

class Console {
  public:
    // Call first in main, before anything is printed.
    static void attach();
    // `text` (one or more whole lines) on standard error when `error`, else
    // on standard output.
    static void print(const std::string& text, bool error);
};
