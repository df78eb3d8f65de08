/*
 * Creates a unique, empty folder under the system temporary folder through mkdtemp, and deletes it
 * with everything in it on destruction, ignoring any removal error.
 */
#include "tests/support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>
#include <vector>

TempFolder::TempFolder(const std::string& prefix) {
    const std::string pattern =
        (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    path_ = name.data();
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
