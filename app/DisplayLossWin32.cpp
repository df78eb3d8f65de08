#include "app/DisplayLoss.h"

// The Windows session ends its programs with its own messages; a program has
// no connection of its own to lose.
void exitWhenDisplayLost() {}
