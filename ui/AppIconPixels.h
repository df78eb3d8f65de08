// The application icon's pixels, generated with the installed icons from one
// picture (tools/make_app_icon.cpp): size x size straight RGBA, rows top
// first, at the sizes window managers ask for most.
#pragma once

extern const unsigned char appIcon16[16 * 16 * 4];
extern const unsigned char appIcon32[32 * 32 * 4];
extern const unsigned char appIcon48[48 * 48 * 4];
