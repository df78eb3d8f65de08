// Colour-map indices of the palette's, menu bar's and About window's look,
// shared by the files that build those windows.
#pragma once

#include <FL/Enumerations.H>

namespace paletteColours {

constexpr Fl_Color panelGrey = 41;
constexpr Fl_Color lightGrey = 49;
constexpr Fl_Color black = 56;
constexpr Fl_Color white = 55;
constexpr Fl_Color blue = 216;
constexpr Fl_Color yellow = 95;
constexpr Fl_Color oldYellow = 3;
constexpr Fl_Color oldGreen = 2;
constexpr Fl_Color green = 63;
constexpr Fl_Color red = 88;

}  // namespace paletteColours
