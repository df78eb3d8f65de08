/*
 * Checks DroppedFiles::paths against a table of dropped texts. The cases cover file URIs with or
 * without a host, percent escapes decoded byte by byte, malformed escapes kept as written, comment
 * lines and other schemes skipped, CRLF or LF lists, a plain Windows path passed through, and
 * empty text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/DroppedFiles.h"

namespace {

TEST(DroppedFilesTest, FileListsBecomePaths) {
    struct Case {
        const char* text;
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {"file:///home/ana/w/saved.quillow\n", {"/home/ana/w/saved.quillow"}},
        {"file:///home/ana/mi%20espiral%20%C3%B1.quillow", {"/home/ana/mi espiral ñ.quillow"}},
        {"file://host/tmp/a.quillow\r\nfile:///tmp/b.quillow\r\n",
         {"/tmp/a.quillow", "/tmp/b.quillow"}},
        {"# comment\nfile:///tmp/100%25.quillow\n", {"/tmp/100%.quillow"}},
        {"file:///tmp/bad%zz%4", {"/tmp/bad%zz%4"}},
        // An escape as the name's last three characters, with and without
        // the list's line end.
        {"file:///tmp/caf%C3%A9", {"/tmp/café"}},
        {"file:///tmp/caf%C3%A9\r\nfile:///tmp/50%25\r\n", {"/tmp/café", "/tmp/50%"}},
        {"C:\\Users\\Jos\xc3\xa9\\a.quillow", {"C:\\Users\\José\\a.quillow"}},  // Windows
        {"https://example.org/a.quillow\n", {}},
        {"", {}},
    };
    // Each case's text is streamed on failure, to show which one broke.
    for (const Case& c : cases) EXPECT_EQ(DroppedFiles::paths(c.text), c.paths) << c.text;
}

}  // namespace
