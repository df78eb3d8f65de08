// Quillow: a real-time phyllotaxis viewer. Takes no arguments, reads and
// writes nothing; closing the main window ends it with status 0.
#include "app/Quillow.h"

int main(int, char**) {
    Quillow::chooseVisual();
    Quillow program;
    return program.run();
}
