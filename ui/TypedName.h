// What a user typed into a file dialog's name field, made into the path they
// meant, and the extension a saved file must carry. Paths are UTF-8 with '/'
// between folders ('\' too on Windows).
#pragma once

#include <string>
#include <vector>

class TypedName {
  public:
    // `typed` as a path: relative names are inside `folder`; a path typed
    // after the folder shown (so that the text holds "//") starts again at
    // the root, and "~/" at `home`. Absolute paths stay as typed.
    static std::string resolve(const std::string& typed, const std::string& folder,
                               const std::string& home);

    // `path` itself when it ends in one of `accepted` (compared without
    // case); otherwise `path` without trailing dots plus "." and the first
    // accepted extension, so the extension is added once and never after a
    // second dot. `accepted` is not empty; extensions have no dot.
    static std::string withExtension(const std::string& path,
                                     const std::vector<std::string>& accepted);

    // The folder holding `path` ("/" for a file at the root), "" when the
    // path names no folder; and the file's own name.
    static std::string folderOf(const std::string& path);
    static std::string nameOf(const std::string& path);

    // `name` inside `folder` (one separator between them).
    static std::string join(const std::string& folder, const std::string& name);
};
