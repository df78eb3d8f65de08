// Windows has its own side because it keeps the user's folders as known
// folders asked of the shell, not in HOME and the XDG variables.
// windows.h first; initguid.h makes knownfolders.h define the folder ids
// here rather than expect them from a library.
// clang-format off
#include <windows.h>
#include <initguid.h>
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on
#include <FL/Fl_Preferences.H>
#include <FL/fl_utf8.h>

#include <vector>

#include "app/UserFolders.h"

namespace {

const char* const vendor = "quillow.example.org";
const char* const application = "quillow";

std::string knownFolder(REFKNOWNFOLDERID id) {
    PWSTR wide = nullptr;
    std::string path;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &wide)) && wide) {
        const unsigned length = fl_utf8fromwc(nullptr, 0, wide, unsigned(wcslen(wide)));
        std::vector<char> utf8(length + 1);
        fl_utf8fromwc(utf8.data(), length + 1, wide, unsigned(wcslen(wide)));
        path = utf8.data();
    }
    CoTaskMemFree(wide);
    return path;
}

}  // namespace

std::string UserFolders::home() {
    return knownFolder(FOLDERID_Profile);
}

std::string UserFolders::documents() {
    return knownFolder(FOLDERID_Documents);
}

// The toolkit's user preferences live in the roaming application data.
std::unique_ptr<Fl_Preferences> UserFolders::settings() {
    return std::make_unique<Fl_Preferences>(Fl_Preferences::USER, vendor, application);
}
