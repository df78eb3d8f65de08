/*
 * Runs a state machine on the event record's start and end flags: a press opens a drag, motions
 * report it, and the next button event closes it. fire() emits and then advances the flags.
 */
#include "view/DragBox.h"

DragBox::DragBox() {
    event.start = true;
    event.end = true;
}

void DragBox::handleMouse(int b, bool pressed, int x, int y) {
    if (event.start) {
        // Idle: only a button press opens a drag.
        if (!event.end || b == 0 || !pressed) return;
        event.end = false;
        event.x = event.xp = event.xi = x;
        event.y = event.yp = event.yi = y;
        button = b;
        fire();
        return;
    }
    if (event.end) return;
    if (b == 0) {
        event.x = x;
        event.y = y;
        fire();
        // Updated only after the listeners return, so during the event xp and yp still hold the
        // previous position.
        event.xp = x;
        event.yp = y;
        return;
    }
    // Any button event ends the drag, at the last motion's position.
    event.end = true;
    fire();
}

void DragBox::fire() {
    // Idle: there is no drag to report.
    if (event.start && event.end) return;
    switch (button) {
        case 1:
            LDrag.emit(event);
            break;
        case 2:
            MDrag.emit(event);
            break;
        case 3:
            RDrag.emit(event);
            break;
        default:
            break;
    }
    // The flags advance only after the emit, so listeners see start or end set in the first and
    // last events.
    if (event.start && !event.end) {
        event.start = false;
    } else if (!event.start && event.end) {
        event.start = true;
        button = 0;
    }
}
