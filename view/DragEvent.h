// One step of a mouse drag, in window pixels (origin top left, y down).
#pragma once

struct DragEvent {
    bool start = false;  // true only in the event that opens a drag
    bool end = false;    // true only in the event that closes a drag
    int x = 0, y = 0;    // pointer now
    int xp = 0, yp = 0;  // pointer at the previous event of this drag
    int xi = 0, yi = 0;  // pointer where the drag began
};
