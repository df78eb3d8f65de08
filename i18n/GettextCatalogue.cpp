#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <string>
#include <system_error>

#include "i18n/Catalogue.h"

namespace {

constexpr const char* domain = "quillow";

// A program of the build tree (anywhere under the build folder) takes the
// build's own catalogues; any other, such as an installed
// <prefix>/bin/quillow, those in <prefix>/share/locale.
std::string catalogueFolder() {
    const std::filesystem::path buildTree = QUILLOW_BUILD_DIR;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return QUILLOW_INSTALL_LOCALE_DIR;
    if (std::mismatch(buildTree.begin(), buildTree.end(), program.begin(), program.end()).first ==
        buildTree.end())
        return (buildTree / "locale").string();
    return (program.parent_path().parent_path() / "share" / "locale").string();
}

}  // namespace

// Only messages and character classes follow the user: numbers keep the C
// locale's '.', which the value fields read and write. A category whose
// locale is not generated on this system stays "C" (texts as written).
void catalogue::open() {
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    bindtextdomain(domain, catalogueFolder().c_str());
    // The toolkit draws UTF-8 whatever the locale's character set.
    bind_textdomain_codeset(domain, "UTF-8");
}

const char* catalogue::text(const char* msgid) {
    return dgettext(domain, msgid);
}
