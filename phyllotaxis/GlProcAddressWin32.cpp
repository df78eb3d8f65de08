// Windows: entry points beyond GL 1.1 come from the current context's driver.
#include <windows.h>

#include "phyllotaxis/GlArrayEntryPoints.h"

GlArrayEntryPoints::Proc GlArrayEntryPoints::procAddress(const char* name) {
    const PROC p = wglGetProcAddress(name);
    // Some drivers answer a failed lookup with a small integer, not null.
    const auto value = reinterpret_cast<INT_PTR>(p);
    if (value >= -1 && value <= 3) return nullptr;
    return reinterpret_cast<Proc>(p);
}
