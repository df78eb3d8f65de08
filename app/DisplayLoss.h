// What the program does when its window system goes away under it (the X
// server ends, the session is closed): it cannot draw or read input any
// more, so it ends at once with one line naming the display and status 1,
// rather than the toolkit's bare message or a hang.
#pragma once

// Call once, after the toolkit has opened its display (the toolkit installs
// its own handler then, which this replaces). Does nothing on a window
// system that has no such failure to report.
void exitWhenDisplayLost();
