// The three components with static storage duration. They are defined in one
// translation unit, so they are constructed in this order before main() runs
// and destroyed in reverse after it returns (or after the quit command).
#pragma once

#include "render/MyLight.h"
#include "render/SmallOSD.h"
#include "render/VSyncHack.h"

extern VSyncHack vsyncHack;  // swap-interval pass
extern SmallOSD smallOSD;    // period overlay
extern MyLight myLight;      // light pass
