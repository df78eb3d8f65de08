// The dialogs of the file commands: a file chooser, a yes-or-no question and
// a message, all modal and in the user's language (Translation sets the
// toolkit's own labels). Each is a replaceable function, so that tests can
// answer them.
#pragma once

#include <optional>
#include <string>

class FileDialogs {
  public:
    // title: the window's title; filter: e.g. "Escenas de Quillow (*.quillow)";
    // start: the file name offered first. Nothing when the user cancels.
    using ChooseFile = std::optional<std::string> (*)(const char* title, const char* filter,
                                                      const std::string& start);
    using Confirm = bool (*)(const std::string& question);  // true: go ahead
    using Tell = void (*)(const std::string& message);

    static ChooseFile chooseFile;
    static Confirm confirm;
    static Tell tell;
};
