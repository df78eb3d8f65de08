#include "app/OpenDisplay.h"

// Windows has its own side because a desktop has no display connection to
// open: the toolkit's windows always have somewhere to go.
std::string openDisplay() {
    return "";
}
