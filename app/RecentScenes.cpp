/*
 * Keeps the recent scenes in memory in paths_ and rewrites the whole list to the settings group
 * after each change. The constructor reads the numbered entries once. add() and remove() edit
 * paths_, and both write it back through store().
 */
#include "app/RecentScenes.h"

#include <FL/Fl_Preferences.H>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/UserFolders.h"
#include "writers/NativeFile.h"

namespace {

const char* const group = "recent scenes";

}  // namespace

RecentScenes::RecentScenes() {
    const auto settings = UserFolders::settings();
    Fl_Preferences list(*settings, group);
    // Keys are "1" up to capacity, so the newest entry is "1".
    for (std::size_t i = 1; i <= capacity; ++i) {
        char* value = nullptr;
        // A missing key yields the empty default, which the check below skips.
        list.get(std::to_string(i).c_str(), value, "");
        // Kept by an older version perhaps in another form ("C:/x" for
        // "C:\x"): each file once, in the platform's own form.
        if (value && *value && !contains(NativeFile::absolute(value)))
            paths_.emplace_back(NativeFile::absolute(value));
        // This form of get allocates the copy it returns, so the caller frees it, empty or not.
        std::free(value);
    }
}

bool RecentScenes::contains(const std::string& path) const {
    return std::any_of(paths_.begin(), paths_.end(),
                       [&](const std::string& p) { return NativeFile::samePath(p, path); });
}

void RecentScenes::add(const std::string& path) {
    const std::string absolute = NativeFile::absolute(path);
    // Removing first moves a path already listed to the front instead of listing it twice.
    // remove() stores too, and add() stores again.
    remove(absolute);
    paths_.insert(paths_.begin(), absolute);
    // For example, a ninth distinct path drops the one that was eighth.
    if (paths_.size() > capacity) paths_.resize(capacity);
    store();
}

void RecentScenes::remove(const std::string& path) {
    paths_.erase(
        std::remove_if(paths_.begin(), paths_.end(),
                       [&](const std::string& p) { return NativeFile::samePath(p, path); }),
        paths_.end());
    store();
}

// Entries "1" to "8", newest first.
void RecentScenes::store() const {
    const auto settings = UserFolders::settings();
    // Deleting the group first clears keys beyond the new count, such as "8" after a removal
    // leaves seven.
    settings->deleteGroup(group);
    Fl_Preferences list(*settings, group);
    for (std::size_t i = 0; i < paths_.size(); ++i)
        list.set(std::to_string(i + 1).c_str(), paths_[i].c_str());
    // flush writes the settings out at once, so another run sees them.
    settings->flush();
}
