// The dialogs of the file commands: a file chooser, a yes-or-no question and
// a message, all modal and in the user's language (Translation sets the
// toolkit's own labels). Each is a replaceable function, so that tests can
// answer them.
#pragma once

#include <optional>
#include <string>

class FileDialogs {
  public:
    enum class Purpose { Open, Save };

    // The desktop's own chooser where the toolkit can load one (GTK, the
    // Windows common dialog), the toolkit's otherwise. title: the window's
    // title; filter: lines of "Name\tpattern", e.g. "Escenas\t*.quillow";
    // folder: where it starts; name: the file name offered first (may be
    // empty). Returns the path as chosen (not yet given an extension), or
    // nothing when the user cancels.
    using ChooseFile = std::optional<std::string> (*)(const char* title, const char* filter,
                                                      Purpose purpose, const std::string& folder,
                                                      const std::string& name);
    using Confirm = bool (*)(const std::string& question);  // true: go ahead
    using Tell = void (*)(const std::string& message);
    // Unsaved changes: "Guardar", "No guardar" or "Cancelar".
    enum class Answer { Save, Discard, Cancel };
    using AskSave = Answer (*)(const std::string& question);

    static ChooseFile chooseFile;
    static Confirm confirm;
    static Tell tell;
    static AskSave askSave;
};
