/*
 * Tests the TypedName helpers against tables of typed text and expected paths. They cover
 * resolving text typed in a save field against the folder shown and the home directory, adding an
 * allowed extension, and splitting or joining folder and name. Each row is checked on its own, and
 * the typed text is streamed into any failure message so the failing row can be named.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/TypedName.h"

namespace {

// One table row pairs the typed text with the path expected from it. The same row type serves both
// the resolving table and the extension tables.
struct Typed {
    const char* text;
    const char* path;
};

// What the user types into the name field, the folder shown being /home/ana/w.
TEST(TypedNameTest, TypedTextIsThePathTheUserMeant) {
    const Typed cases[] = {
        {"saved.quillow", "/home/ana/w/saved.quillow"},
        {"sub/saved", "/home/ana/w/sub/saved"},
        {"../x.quillow", "/home/ana/w/../x.quillow"},
        {"/tmp/X/w/saved.quillow", "/tmp/X/w/saved.quillow"},
        // Typed over the file's name, after the folder the field still shows.
        {"/home/ana/w//tmp/X/w/saved.quillow", "/tmp/X/w/saved.quillow"},
        {"/home/ana/w/~/saved", "/home/ana/saved"},
        {"~/saved", "/home/ana/saved"},
        {"/home/ana/w/saved", "/home/ana/w/saved"},
        {"name~/x", "/home/ana/w/name~/x"},
    };
    // The folder is given without a trailing slash and the home with one. The row "~/saved"
    // expects "/home/ana/saved", so the home's slash is not doubled when the two are joined.
    for (const Typed& c : cases)
        EXPECT_EQ(TypedName::resolve(c.text, "/home/ana/w", "/home/ana/"), c.path) << c.text;
}

TEST(TypedNameTest, ExtensionIsAddedOnceAndNeverAfterASecondDot) {
    const Typed scenes[] = {
        {"/w/saved", "/w/saved.quillow"},
        {"/w/saved.quillow", "/w/saved.quillow"},
        {"/w/Saved.QUILLOW", "/w/Saved.QUILLOW"},
        {"/w/saved.", "/w/saved.quillow"},  // a completion's dot left behind
        {"/w/saved..", "/w/saved.quillow"},
        {"/w/saved.orig", "/w/saved.orig.quillow"},
        {"/w.d/saved", "/w.d/saved.quillow"},
    };
    // The allowed extensions are passed as a braced list. An existing extension matches whatever
    // its case, as the ".QUILLOW" row shows, and a trailing dot or two dots are replaced rather
    // than kept.
    for (const Typed& c : scenes) EXPECT_EQ(TypedName::withExtension(c.text, {"quillow"}), c.path);
    const Typed pictures[] = {
        {"/w/view", "/w/view.png"},
        {"/w/view.svg", "/w/view.svg"},
        {"/w/view.PNG", "/w/view.PNG"},
        {"/w/view.jpg", "/w/view.jpg.png"},
    };
    // With two allowed extensions, a name already ending in either one is left alone. Any other
    // name gets png appended, as ".jpg" becoming ".jpg.png" shows.
    for (const Typed& c : pictures)
        EXPECT_EQ(TypedName::withExtension(c.text, {"png", "svg"}), c.path);
}

TEST(TypedNameTest, FolderAndName) {
    EXPECT_EQ(TypedName::folderOf("/home/ana/w/s.quillow"), "/home/ana/w");
    EXPECT_EQ(TypedName::folderOf("/s.quillow"), "/");
    EXPECT_EQ(TypedName::folderOf("s.quillow"), "");
    EXPECT_EQ(TypedName::nameOf("/home/ana/w/s.quillow"), "s.quillow");
    EXPECT_EQ(TypedName::nameOf(""), "");
    EXPECT_EQ(TypedName::join("/", "s"), "/s");
    EXPECT_EQ(TypedName::join("/w", "s"), "/w/s");
    EXPECT_EQ(TypedName::join("", "s"), "s");
}

}  // namespace
