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
#include "writers/Utf16.h"

namespace {

const char* const application = "quillow";
// Where versions before 1.0 kept the settings, under %APPDATA%: the toolkit's
// vendor folder, named after a placeholder domain.
const wchar_t* const oldFolder = L"quillow.example.org";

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

// %APPDATA%\Quillow\quillow.prefs, in the roaming application data. A
// folder left by an older version is moved there once, when there is none
// yet (a failed move leaves it, and the program starts afresh).
std::unique_ptr<Fl_Preferences> UserFolders::settings() {
    const std::string appData = knownFolder(FOLDERID_RoamingAppData);
    const std::wstring wideAppData = Utf16::fromUtf8(appData);
    const std::wstring folder = wideAppData + L"\\Quillow";
    if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
        MoveFileExW((wideAppData + L"\\" + oldFolder).c_str(), folder.c_str(), 0);
    return std::make_unique<Fl_Preferences>((appData + "\\Quillow").c_str(), "Quillow",
                                            application);
}
