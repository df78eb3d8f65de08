#include "i18n/MoFile.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

class Reader {
  public:
    Reader(const std::string& bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

    // The 32-bit word at `at`; false when it lies outside the bytes.
    bool word(std::size_t at, std::uint32_t& out) const {
        if (at > bytes_.size() || bytes_.size() - at < 4) return false;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b =
                static_cast<unsigned char>(bytes_[at + std::size_t(swapped_ ? i : 3 - i)]);
            v = (v << 8) | b;
        }
        out = v;
        return true;
    }

    // Entry `index` of the string table at `table`: length and offset, the
    // text followed by its NUL inside the bytes.
    bool text(std::uint32_t table, std::uint32_t index, std::string& out) const {
        std::uint32_t length = 0, offset = 0;
        const std::size_t at = std::size_t(table) + std::size_t(index) * 8;
        if (!word(at, length) || !word(at + 4, offset)) return false;
        if (offset > bytes_.size() || bytes_.size() - offset <= length) return false;
        if (bytes_[std::size_t(offset) + length] != '\0') return false;
        out.assign(bytes_, offset, length);
        return true;
    }

  private:
    const std::string& bytes_;
    const bool swapped_;  // the file's byte order is big-endian
};

}  // namespace

std::optional<MoFile> MoFile::parse(const std::string& bytes) {
    std::uint32_t magic = 0;
    if (!Reader(bytes, false).word(0, magic) || (magic != kMagic && magic != kSwappedMagic))
        return std::nullopt;
    const Reader in(bytes, magic == kSwappedMagic);
    std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!in.word(4, revision) || !in.word(8, count) || !in.word(12, originals) ||
        !in.word(16, translations))
        return std::nullopt;
    if ((revision >> 16) > 1) return std::nullopt;  // a major revision this reader does not know
    // Each entry takes 8 bytes in each table: a count beyond the bytes is a
    // broken file, not a reason to reserve gigabytes.
    if (count > bytes.size() / 16) return std::nullopt;

    MoFile file;
    file.texts_.reserve(count);
    std::string msgid, msgstr;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.text(originals, i, msgid) || !in.text(translations, i, msgstr)) return std::nullopt;
        if (msgid.empty()) continue;  // the header
        // Plural entries: msgid, NUL, plural msgid; forms NUL-separated.
        msgid.resize(msgid.find('\0') == std::string::npos ? msgid.size() : msgid.find('\0'));
        msgstr.resize(msgstr.find('\0') == std::string::npos ? msgstr.size() : msgstr.find('\0'));
        if (!msgstr.empty()) file.texts_[msgid] = msgstr;
    }
    return file;
}

const char* MoFile::find(const char* msgid) const {
    const auto it = texts_.find(msgid);
    return it == texts_.end() ? nullptr : it->second.c_str();
}
