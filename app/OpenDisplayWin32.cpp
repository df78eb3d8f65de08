#include "app/XDisplay.h"

// A Windows desktop has no display connection to open: the toolkit's windows
// always have somewhere to go.
std::string openXDisplay() {
    return "";
}
