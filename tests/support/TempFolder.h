// A folder of the test's own under the system's temporary folder, made
// empty and unique (mkdtemp) when constructed and removed with everything
// in it when destroyed.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
  public:
    // `prefix` starts the folder's name, to tell whose it is.
    explicit TempFolder(const std::string& prefix = "quillow-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path of `name` inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};
