// What the viewer and the export both take as a file's extension.
#include <gtest/gtest.h>

#include <string>

#include "writers/FileExtension.h"

TEST(FileExtension, LastDotOfTheNameInLowerCase) {
    const struct {
        const char* path;
        const char* ext;
    } cases[] = {
        {"/w/view.png", "png"},
        {"/w/view.SVG", "svg"},
        {"/w/espiral ñ.Quillow", "quillow"},
        {"/w/a.tar.GZ", "gz"},
        {"view.", ""},
        {"/w.d/view", ""},    // a dot in a folder's name is not the file's
        {"/w/.quillow", ""},  // a hidden file without an extension
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FileExtension::of(c.path), c.ext) << c.path;
}
