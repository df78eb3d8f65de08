// Where the program keeps its settings on Linux: $XDG_CONFIG_HOME/quillow
// when that is an absolute path, else ~/.config/quillow (the XDG base
// directory rules ignore a relative value). Shown through the recent scenes,
// which must outlive the program wherever they go.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/RecentScenes.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the scope's life.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Runs in a working folder of its own, so that a relative path taken for the
// configuration folder would land there and not in the source tree.
class ScopedWorkingFolder {
  public:
    explicit ScopedWorkingFolder(const fs::path& folder) : old_(fs::current_path()) {
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    ~ScopedWorkingFolder() { fs::current_path(old_); }

  private:
    fs::path old_;
};

TEST(UserFolders, SettingsFollowTheBaseDirectoryRules) {
    const TempFolder temp("quillow-user-folders");
    const fs::path home = temp.path() / "home";
    const fs::path work = temp.path() / "work";
    const struct {
        const char* what;
        std::string config;  // XDG_CONFIG_HOME
        fs::path expected;   // the program's settings folder
    } cases[] = {
        {"absolute", (temp.path() / "config").string(), temp.path() / "config" / "quillow"},
        {"relative: ignored", "relative/config", home / ".config" / "quillow"},
        {"empty: ignored", "", home / ".config" / "quillow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home);
        fs::create_directories(home);
        const ScopedVariable homeVariable("HOME", home.string());
        const ScopedVariable config("XDG_CONFIG_HOME", c.config);
        const ScopedWorkingFolder in(work);
        const std::string scene = temp.file("s.quillow");

        RecentScenes(/* reads the empty list */).add(scene);
        EXPECT_EQ(RecentScenes().paths(), std::vector<std::string>{scene});
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_TRUE(fs::is_empty(work)) << "settings written in the working folder";
        fs::remove_all(c.expected);
    }
}

}  // namespace
