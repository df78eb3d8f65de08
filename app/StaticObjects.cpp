/*
 * Defines the objects declared extern in the header; their order here fixes construction order.
 */
#include "app/StaticObjects.h"

VSyncHack vsyncHack;
SmallOSD smallOSD;
MyLight myLight;
