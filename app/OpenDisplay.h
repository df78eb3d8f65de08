// The connection to the X display, opened before the toolkit needs it so
// that a missing display is told in one clear line instead of the toolkit's
// bare "Can't open display:".
#pragma once

#include <string>

// Opens the display named by DISPLAY and hands it to the toolkit. Returns
// "" on success, else the line to print.
std::string openXDisplay();
