/*
 * Forwards each raw event to the one output signal named by mode; a mode outside 1..4 drops it.
 */
#include "view/MouseMUX.h"

void MouseMUX::handleMouse(int button, bool pressed, int x, int y) {
    switch (mode) {
        case 1:
            out1.emit(button, pressed, x, y);
            break;
        case 2:
            out2.emit(button, pressed, x, y);
            break;
        case 3:
            out3.emit(button, pressed, x, y);
            break;
        case 4:
            out4.emit(button, pressed, x, y);
            break;
        default:
            break;
    }
}
