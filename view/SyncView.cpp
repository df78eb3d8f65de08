/*
 * Tells the camera first, then keeps c for the next tick.
 */
#include "view/SyncView.h"

void SyncView::update(const Coord& c) {
    viewChanged.emit(c);
    view = c;
}
