// Names from the system shown as UTF-8: valid text unchanged, every byte
// that is not part of well-formed UTF-8 a replacement character.
#include <gtest/gtest.h>

#include "ui/ShownName.h"

TEST(ShownName, InvalidBytesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"mi espiral ñ ł €𝄞.quillow", "mi espiral ñ ł €𝄞.quillow"},
        {"caf\xe9", "caf" + r},               // Latin-1
        {"a\x80z", "a" + r + "z"},            // stray continuation
        {"\xc3", r},                          // cut at the end
        {"\xe2\x82z", r + r + "z"},           // cut in the middle
        {"\xc0\xaf", r + r},                  // overlong '/'
        {"\xe0\x80\xaf", r + r + r},          // overlong, three bytes
        {"\xed\xa0\x80", r + r + r},          // a surrogate
        {"\xf4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
        {"\xff\xfe", r + r},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownName::of(c.in), c.out) << c.in;
}
