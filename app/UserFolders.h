// The user's own folders and settings, found the way each platform keeps
// them (one file per platform). Paths are UTF-8.
#pragma once

#include <memory>
#include <string>

class Fl_Preferences;

class UserFolders {
  public:
    // The user's home folder ("" when unknown).
    static std::string home();
    // Where file dialogs start when no scene and no earlier choice says
    // otherwise: the home folder on Linux, Documents on Windows.
    static std::string documents();
    // The program's settings, kept in the user's configuration folder:
    // $XDG_CONFIG_HOME/quillow (else ~/.config/quillow) on Linux, the
    // roaming application data on Windows.
    static std::unique_ptr<Fl_Preferences> settings();
};
