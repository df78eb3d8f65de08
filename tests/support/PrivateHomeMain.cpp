// The main() of every test program: the tests, and the programs they start,
// run with a home and settings folders of their own, so that no test reads
// or writes the user's real settings (recent scenes, the toolkit's options,
// the desktop's recently used files). The folder is removed at the end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateHome {
  public:
    PrivateHome() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern =
            (error ? std::filesystem::path("/tmp") : base) / "quillow-home-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("cannot make a private home for the tests");
            std::exit(1);
        }
        folder_ = pattern;
        point("HOME", folder_);
        point("XDG_CONFIG_HOME", folder_ / ".config");
        point("XDG_DATA_HOME", folder_ / ".local/share");
        point("XDG_CACHE_HOME", folder_ / ".cache");
        point("XDG_STATE_HOME", folder_ / ".local/state");
        // Mesa keeps compiled shaders under the cache folder, writing each
        // through a rename: in a fresh home every test would fill a cold
        // cache, and tests that count or fail renames would count Mesa's.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }
    ~PrivateHome() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

  private:
    static void point(const char* variable, const std::filesystem::path& folder) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        setenv(variable, folder.c_str(), 1);
    }

    std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
    const PrivateHome home;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
