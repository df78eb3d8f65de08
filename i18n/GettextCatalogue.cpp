#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <system_error>

#include "i18n/Catalogue.h"

namespace {

constexpr const char* domain = "quillow";

// An installed program, <prefix>/bin/quillow, has its catalogues in
// <prefix>/share/locale. A program of the build tree has no share/locale
// beside it and takes the build's own catalogues.
std::string catalogueFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            program.parent_path().parent_path() / "share" / "locale";
        if (std::filesystem::is_directory(installed, error)) return installed.string();
    }
    return QUILLOW_BUILD_LOCALE_DIR;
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
