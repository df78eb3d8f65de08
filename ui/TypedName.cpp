/*
 * Resolves typed names against a folder and home, adds a missing extension, and splits or joins
 * paths. Separators are '/' everywhere and also '\' on Windows, where a drive letter also makes a
 * path absolute. Join adds a separator only when the folder does not already end in one.
 */
#include "ui/TypedName.h"

#include <algorithm>
#include <cctype>

#include "writers/FileExtension.h"

namespace {

#ifdef _WIN32
constexpr bool backslashSeparates = true;
#else
constexpr bool backslashSeparates = false;
#endif

bool isSeparator(char c) {
    return c == '/' || (backslashSeparates && c == '\\');
}

bool isAbsolute(const std::string& path) {
    if (!path.empty() && isSeparator(path[0])) return true;
    // A drive letter: "C:/..." or "C:\...".
    return backslashSeparates && path.size() >= 2 && path[1] == ':' &&
           std::isalpha(static_cast<unsigned char>(path[0]));
}

std::size_t lastSeparator(const std::string& path) {
    for (std::size_t i = path.size(); i-- > 0;)
        if (isSeparator(path[i])) return i;
    return std::string::npos;
}

}  // namespace

std::string TypedName::resolve(const std::string& typed, const std::string& folder,
                               const std::string& home) {
    // Where two separators meet, the text after the first is a new path.
    for (std::size_t i = typed.size(); i-- > 1;)
        if (isSeparator(typed[i]) && isSeparator(typed[i - 1]))
            return resolve(typed.substr(i), folder, home);
    // Only a "~/" at the start or right after a separator counts, and the last one wins:
    // "docs/~/a" gives home joined with "a".
    for (std::size_t i = typed.size(); i-- > 0;)
        if (typed.compare(i, 2, "~/") == 0 && (i == 0 || isSeparator(typed[i - 1])))
            return join(home, typed.substr(i + 2));
    if (typed.empty() || isAbsolute(typed) || folder.empty()) return typed;
    return join(folder, typed);
}

std::string TypedName::withExtension(const std::string& path,
                                     const std::vector<std::string>& accepted) {
    const std::string name = nameOf(path);
    const std::string ext = FileExtension::of(name);
    if (!ext.empty() && std::find(accepted.begin(), accepted.end(), ext) != accepted.end())
        return path;
    std::string stem = path;
    // Dots are stripped only while they lie inside the name, never from the folder part. So
    // "scene." becomes "scene" before the dot and extension go on, rather than ending with two
    // dots.
    while (!stem.empty() && stem.back() == '.' && stem.size() > path.size() - name.size())
        stem.pop_back();
    return stem + "." + accepted.front();
}

std::string TypedName::folderOf(const std::string& path) {
    const std::size_t slash = lastSeparator(path);
    if (slash == std::string::npos) return "";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string TypedName::nameOf(const std::string& path) {
    const std::size_t slash = lastSeparator(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TypedName::join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return isSeparator(folder.back()) ? folder + name : folder + "/" + name;
}
