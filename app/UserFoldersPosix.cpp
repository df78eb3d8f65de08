/*
 * Finds the user's home and settings folders on POSIX systems: the home comes from HOME, or else
 * the password database, and the settings go in a quillow folder under the configuration root.
 */
#include <FL/Fl_Preferences.H>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "app/UserFolders.h"

namespace {

const char* const vendor = "Quillow";
const char* const application = "quillow";

}  // namespace

std::string UserFolders::home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    // With neither source known, the settings land in /.config/quillow.
    return "";
}

std::string UserFolders::documents() {
    return home();
}

std::unique_ptr<Fl_Preferences> UserFolders::settings() {
    std::string folder;
    // Only an absolute XDG_CONFIG_HOME counts; an empty or relative one falls back to ~/.config.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/')
        folder = config;
    else
        folder = home() + "/.config";
    folder += "/quillow";
    return std::make_unique<Fl_Preferences>(folder.c_str(), vendor, application);
}
