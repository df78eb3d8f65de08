/*
 * Takes the text after the last dot of the path's final name, lower-casing ASCII letters.
 */
#include "writers/FileExtension.h"

namespace {

#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

}  // namespace

std::string FileExtension::of(const std::string& path) {
    const std::size_t separator = path.find_last_of(kSeparators);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::size_t dot = path.rfind('.');
    // A dot in a folder name ("a.d/readme") or one that starts the name (".png") gives "".
    // "Photo.PNG" gives "png".
    if (dot == std::string::npos || dot <= nameStart) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}
