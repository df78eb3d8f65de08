// A compiled message catalogue (the .mo files that msgfmt makes from
// po/<language>.po), read without a gettext runtime: the Windows build has
// none. Only what Quillow's catalogues use: singular texts looked up by
// their msgid; a plural entry answers with its first form, a context entry
// is kept under its whole key.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

class MoFile {
  public:
    // The catalogue in `bytes` (either byte order), or nothing when they are
    // not one: wrong magic number, or a table or text outside the bytes.
    static std::optional<MoFile> parse(const std::string& bytes);

    // The translation of `msgid`, or null when there is none (or it is
    // empty). Valid as long as this object lives.
    const char* find(const char* msgid) const;

    std::size_t size() const { return texts_.size(); }

  private:
    std::unordered_map<std::string, std::string> texts_;
};
