// A whole-file write whose final rename fails reports it and leaves the old
// file as it was and no temporary file; a new file gets the mode new files
// get (0666 less the umask), and a replaced file keeps its own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FailingRename.h"
#include "tests/support/TempFolder.h"
#include "writers/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
  protected:
    const TempFolder temp_{"quillow-atomic"};
    const fs::path& dir_ = temp_.path();

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Writes `text` whole; "" on success, else the error's message.
    static std::string write(const std::string& path, const std::string& text) {
        try {
            AtomicFile f(path);
            std::fputs(text.c_str(), f.stream());
            f.commit();
        } catch (const AtomicFile::Error& e) {
            return e.what();
        }
        return "";
    }

    // The permission bits in octal, as ls and chmod show them.
    static std::string mode(const std::string& path) {
        struct stat st;
        if (stat(path.c_str(), &st) != 0) return "none";
        char text[8];
        std::snprintf(text, sizeof text, "%04o", unsigned(st.st_mode & 07777));
        return text;
    }
};

TEST_F(AtomicFileTest, FailedRenameIsReportedAndChangesNothing) {
    std::ofstream(file("old.svg")) << "older";
    const FailingRename failing(EIO);
    for (const std::string name : {"old.svg", "new.svg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(write(file(name), "newer"),
                  "cannot write '" + file(name) + "': Input/output error");
    }
    EXPECT_EQ(failing.refused(), 2);
    EXPECT_EQ(slurp(file("old.svg")), "older");
    EXPECT_EQ(listing(), std::vector<std::string>{"old.svg"});
}

TEST_F(AtomicFileTest, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    const struct {
        mode_t umask;
        mode_t existing;  // 0: no file yet
        mode_t expected;
    } cases[] = {
        {022, 0, 0644},    {027, 0, 0640},    {077, 0, 0600},    {022, 0640, 0640},
        {077, 0644, 0644}, {000, 0600, 0600}, {022, 0755, 0755}, {022, 0444, 0444},
    };
    const mode_t saved = umask(022);
    for (const auto& c : cases) {
        char trace[64];
        std::snprintf(trace, sizeof trace, "umask %03o, existing %04o", unsigned(c.umask),
                      unsigned(c.existing));
        SCOPED_TRACE(trace);
        const std::string path = file("p.png");
        fs::remove(path);
        if (c.existing) {
            std::ofstream(path) << "older";
            ASSERT_EQ(chmod(path.c_str(), c.existing), 0);
        }
        umask(c.umask);
        EXPECT_EQ(write(path, "newer"), "");
        umask(022);
        EXPECT_EQ(slurp(path), "newer");
        char expected[8];
        std::snprintf(expected, sizeof expected, "%04o", unsigned(c.expected));
        EXPECT_EQ(mode(path), expected);
    }
    // Through a link: the mode of the file it names.
    fs::create_directory(file("d"));
    std::ofstream(file("d/target.svg")) << "older";
    ASSERT_EQ(chmod(file("d/target.svg").c_str(), 0640), 0);
    fs::create_symlink("target.svg", file("d/link.svg"));
    EXPECT_EQ(write(file("d/link.svg"), "newer"), "");
    EXPECT_TRUE(fs::is_symlink(file("d/link.svg")));
    EXPECT_EQ(slurp(file("d/target.svg")), "newer");
    EXPECT_EQ(mode(file("d/target.svg")), "0640");
    umask(saved);
}

}  // namespace
