/*
 * Sends each tick and the shared frame to the output named by mode; a mode outside 1..4 sends
 * nothing.
 */
#include "view/SyncViewMUX.h"

void SyncViewMUX::step(const Coord& c, const FrameRef& f) {
    switch (mode) {
        case 1:
            out1.emit(c, f);
            break;
        case 2:
            out2.emit(c, f);
            break;
        case 3:
            out3.emit(c, f);
            break;
        case 4:
            out4.emit(c, f);
            break;
        default:
            break;
    }
}
