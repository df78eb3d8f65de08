// Quillow: a real-time phyllotaxis viewer. Takes no arguments, reads and
// writes nothing; closing the main window ends it with status 0.
#include "app/HeapTrim.h"
#include "app/Quillow.h"
#include "i18n/Translation.h"
#include "ui/AppIcon.h"

int main(int, char**) {
    raiseHeapTrimThreshold();    // before the toolkit and the driver allocate
    const Translation language;  // before any window: texts in the user's language
    Quillow::chooseVisual();
    // Every window carries the application icon; it outlives them all.
    static const AppIcon icon;
    icon.makeDefault();
    Quillow program;
    return program.run();
}
