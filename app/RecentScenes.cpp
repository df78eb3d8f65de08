#include "app/RecentScenes.h"

#include <FL/Fl_Preferences.H>
#include <FL/filename.H>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/UserFolders.h"

namespace {

const char* const group = "recent scenes";

}  // namespace

RecentScenes::RecentScenes() {
    const auto settings = UserFolders::settings();
    Fl_Preferences list(*settings, group);
    for (std::size_t i = 1; i <= capacity; ++i) {
        char* value = nullptr;
        list.get(std::to_string(i).c_str(), value, "");
        if (value && *value && std::find(paths_.begin(), paths_.end(), value) == paths_.end())
            paths_.emplace_back(value);
        std::free(value);
    }
}

void RecentScenes::add(const std::string& path) {
    char absolute[FL_PATH_MAX];
    fl_filename_absolute(absolute, sizeof absolute, path.c_str());
    paths_.erase(std::remove(paths_.begin(), paths_.end(), absolute), paths_.end());
    paths_.insert(paths_.begin(), absolute);
    if (paths_.size() > capacity) paths_.resize(capacity);
    store();
}

void RecentScenes::remove(const std::string& path) {
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
    store();
}

// Entries "1" to "8", newest first.
void RecentScenes::store() const {
    const auto settings = UserFolders::settings();
    settings->deleteGroup(group);
    Fl_Preferences list(*settings, group);
    for (std::size_t i = 0; i < paths_.size(); ++i)
        list.set(std::to_string(i + 1).c_str(), paths_[i].c_str());
    settings->flush();
}
