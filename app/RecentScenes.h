// The scenes opened or saved last, newest first, kept in the user's settings
// so that they outlive the program.
#pragma once

#include <string>
#include <vector>

class RecentScenes {
  public:
    static constexpr std::size_t capacity = 8;

    // Reads the list from the user's settings.
    RecentScenes();

    const std::vector<std::string>& paths() const { return paths_; }
    // `path` first (made absolute, in the platform's own form), once; the oldest beyond the
    // capacity falls off. Written to the settings at once.
    void add(const std::string& path);
    void remove(const std::string& path);

  private:
    bool contains(const std::string& path) const;
    void store() const;

    std::vector<std::string> paths_;
};
