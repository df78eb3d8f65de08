#include "ui/DroppedFiles.h"

#include <cctype>
#include <sstream>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two hex digits after the '%'. "%20" gives 2 * 16 + 0 = 32, a space,
        // while "%zz" or a '%' too near the end is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

std::vector<std::string> DroppedFiles::paths(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;  // a uri-list's comment
        if (line.rfind("file://", 0) == 0) {
            // "file:///path" or "file://host/path": the path starts at the
            // third slash.
            const std::size_t slash = line.find('/', 7);
            if (slash == std::string::npos) continue;
            out.push_back(unescaped(line.substr(slash)));
        } else if (line.find("://") == std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}
