// What a file's extension is, for every part of Quillow that asks (the
// viewer's dialogs and title, the export's options and its choice of writer):
// the text after the last dot of the file's own name, in lower case, without
// the dot. A name without a dot, or whose only dot starts it (".png", a
// hidden file), has none. Paths are UTF-8 with '/' between folders ('\' too
// on Windows); only ASCII letters change case.
#pragma once

#include <string>

class FileExtension {
  public:
    static std::string of(const std::string& path);
};
