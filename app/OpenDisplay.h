// The display the windows go to, made ready before the toolkit needs it so
// that a missing one is told in one clear line instead of the toolkit's bare
// "Can't open display:". On Linux that is the Wayland compositor where the
// session has one, else the connection to the X server named by DISPLAY; a
// Windows desktop is always there.
#pragma once

#include <string>

// Opens the display (Wayland, or X11: the one DISPLAY names, handed to the
// toolkit).
// Returns "" on success, else the line to print.
std::string openDisplay();
