// Windows: no gettext runtime. The language is chosen as gettext chooses it
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), and where none of these is set, from
// the user's Windows display language; its catalogue is read from
// share\locale\<language>\LC_MESSAGES\quillow.mo beside the program.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "i18n/Catalogue.h"
#include "i18n/MoFile.h"

namespace {

std::optional<MoFile> loaded;

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The languages to try, most wanted first: "en_US.UTF-8" gives en_US, en.
// Empty under the C or POSIX locale, where the texts stay as written.
std::vector<std::string> wantedLanguages() {
    std::string locale = environment("LC_ALL");
    if (locale.empty()) locale = environment("LC_MESSAGES");
    if (locale.empty()) locale = environment("LANG");
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};
    std::string list = environment("LANGUAGE");
    if (list.empty()) list = locale;
    if (list.empty()) {
        // ISO 639 name of the user's display language: "en", "es", ...
        wchar_t name[16] = {};
        if (GetLocaleInfoW(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT),
                           LOCALE_SISO639LANGNAME, name, 16) > 0) {
            for (const wchar_t* c = name; *c; ++c) list += static_cast<char>(*c);
        }
    }
    std::vector<std::string> wanted;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t colon = std::min(list.find(':', start), list.size());
        std::string name = list.substr(start, colon - start);
        start = colon + 1;
        name = name.substr(0, name.find_first_of(".@"));  // codeset, modifier
        if (name.empty()) continue;
        wanted.push_back(name);
        if (const std::size_t territory = name.find('_'); territory != std::string::npos)
            wanted.push_back(name.substr(0, territory));
    }
    return wanted;
}

std::wstring programFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return L"";
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    std::wstring folder(path.data());
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::optional<MoFile> readCatalogue(const std::wstring& path) {
    std::FILE* in = _wfopen(path.c_str(), L"rb");
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return MoFile::parse(bytes);
}

}  // namespace

void catalogue::open() {
    loaded.reset();
    const std::wstring folder = programFolder();
    for (const std::string& language : wantedLanguages()) {
        // Language names are ASCII.
        const std::wstring name(language.begin(), language.end());
        loaded = readCatalogue(folder + L"share\\locale\\" + name + L"\\LC_MESSAGES\\quillow.mo");
        if (loaded) return;
    }
}

const char* catalogue::text(const char* msgid) {
    if (loaded)
        if (const char* translated = loaded->find(msgid)) return translated;
    return msgid;
}
