// Quillow: a real-time phyllotaxis viewer. Takes no arguments, reads and
// writes nothing; closing the main window ends it with status 0.
#include "app/HeapTrim.h"
#include "app/Quillow.h"

int main(int, char**) {
    raiseHeapTrimThreshold();  // before the toolkit and the driver allocate
    Quillow::chooseVisual();
    Quillow program;
    return program.run();
}
