// What the toolkit really draws for a pixmap. Kept apart from the tests
// because the X headers it needs clash with GoogleTest's.
#pragma once

#include <FL/Fl_Pixmap.H>

#include <array>
#include <cstdint>
#include <vector>

using Rgb = std::array<std::uint8_t, 3>;

// Opens the display; true when it has a 24-bit true-colour visual, so that
// drawn colours can be compared exactly.
bool openTrueColourDisplay();

// The pixels, row by row, of `pixmap` drawn at the origin of an off-screen
// pixmap of its size first filled with `background`.
std::vector<Rgb> drawOver(Fl_Pixmap& pixmap, const Rgb& background);
