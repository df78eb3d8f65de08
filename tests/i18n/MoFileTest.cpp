// The .mo reader of the Windows build, on catalogues that msgfmt compiled in
// both byte orders, and on broken ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "i18n/MoFile.h"

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xff);
}

// A little-endian catalogue of these (msgid, msgstr) pairs, without a hash
// table, as other tools than msgfmt may write it: msgfmt itself leaves
// untranslated entries out.
std::string catalogue(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::size_t n = entries.size();
    const std::size_t originals = 28, translations = originals + 8 * n;
    std::string bytes(translations + 8 * n, '\0');
    put(bytes, 0, 0x950412de);
    put(bytes, 8, std::uint32_t(n));
    put(bytes, 12, std::uint32_t(originals));
    put(bytes, 16, std::uint32_t(translations));
    for (std::size_t i = 0; i < n; ++i)
        for (const auto& [table, text] :
             {std::pair{originals, entries[i].first}, std::pair{translations, entries[i].second}}) {
            put(bytes, table + 8 * i, std::uint32_t(text.size()));
            put(bytes, table + 8 * i + 4, std::uint32_t(bytes.size()));
            bytes += text;
            bytes += '\0';
        }
    return bytes;
}

}  // namespace

TEST(MoFile, FindsWhatGettextWouldInEitherByteOrder) {
    for (const char* name : {QUILLOW_MO_LITTLE, QUILLOW_MO_BIG}) {
        SCOPED_TRACE(name);
        const auto mo = MoFile::parse(bytesOf(name));
        ASSERT_TRUE(mo);
        EXPECT_STREQ(mo->find("Archivo"), "File");
        EXPECT_STREQ(mo->find("Año de la espiral ñ"), "Year of the spiral ñ");
        EXPECT_STREQ(mo->find("un punto"), "one point");  // the first plural form
        EXPECT_STREQ(mo->find("menú\x04"
                              "Abrir"),
                     "Open");
        EXPECT_EQ(mo->find("Abrir"), nullptr);         // only with its context
        EXPECT_EQ(mo->find("Sin traducir"), nullptr);  // msgfmt leaves it out
        EXPECT_EQ(mo->find(""), nullptr);              // the header is no text
        EXPECT_EQ(mo->find("Archiv"), nullptr);
    }
}

// An empty translation is no translation: gettext shows the original text
// then, not a blank label.
TEST(MoFile, EmptyTranslationsLeaveTheOriginal) {
    using namespace std::string_literals;
    const auto mo = MoFile::parse(catalogue({
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"Archivo", "File"},
        {"Sin traducir", ""},
        {"un punto\0%d puntos"s, "\0%d points"s},  // the first plural form empty
    }));
    ASSERT_TRUE(mo);
    EXPECT_STREQ(mo->find("Archivo"), "File");
    EXPECT_EQ(mo->find("Sin traducir"), nullptr);
    EXPECT_EQ(mo->find("un punto"), nullptr);
}

TEST(MoFile, TheProgramsCatalogueReads) {
    const auto mo = MoFile::parse(bytesOf(QUILLOW_MO_ENGLISH));
    ASSERT_TRUE(mo);
    EXPECT_STREQ(mo->find("Paleta de controles"), "Control palette");
    EXPECT_GT(mo->size(), 50u);
}

// Every cut of a good file and every table offset pointed past the end is
// refused (AddressSanitizer sees any read outside the bytes).
TEST(MoFile, RefusesBrokenFiles) {
    const std::string good = bytesOf(QUILLOW_MO_LITTLE);
    ASSERT_TRUE(MoFile::parse(good));
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(MoFile::parse(good.substr(0, n))) << "cut to " << n << " bytes";

    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"wrong magic", 0, 0x12345678},
        {"unknown major revision", 4, 0x00020000},
        {"more entries than bytes", 8, 0x7fffffff},
        {"originals table past the end", 12, std::uint32_t(good.size())},
        {"translations table past the end", 16, 0xfffffff8},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        put(bad, c.at, c.value);
        EXPECT_FALSE(MoFile::parse(bad)) << c.what;
    }
    // A text's offset past the end, and a text without its NUL.
    std::uint32_t table = 0;
    for (int i = 3; i >= 0; --i) table = (table << 8) | static_cast<unsigned char>(good[12 + i]);
    std::string bad = good;
    put(bad, table + 4, std::uint32_t(good.size()) - 2);
    EXPECT_FALSE(MoFile::parse(bad)) << "text runs past the end";
    bad = good;
    put(bad, table + 8 + 4, std::uint32_t(good.size()) - 1);
    put(bad, table + 8, 1);
    EXPECT_FALSE(MoFile::parse(bad)) << "text of one byte at the last byte: no room for its NUL";
}
