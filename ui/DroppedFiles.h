// The files in a drag-and-drop of a file list, as the toolkit pastes it:
// one per line, as "file://" URIs with %-escapes (X11) or as plain paths
// (Windows). Paths are UTF-8.
#pragma once

#include <string>
#include <vector>

class DroppedFiles {
  public:
    static std::vector<std::string> paths(const std::string& text);
};
