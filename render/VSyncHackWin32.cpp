// Windows: the swap interval comes from WGL's wglSwapIntervalEXT, looked up
// with the view's context current (GLX's counterpart: VSyncHackGLX.cpp).
#include <windows.h>

#include "render/VSyncHack.h"

namespace {

using SwapIntervalEXT = BOOL(WINAPI*)(int interval);

// Some drivers answer an unknown name with a small integer instead of null.
bool valid(PROC proc) {
    const auto value = reinterpret_cast<INT_PTR>(proc);
    return value != 0 && value != 1 && value != 2 && value != 3 && value != -1;
}

}  // namespace

// wglGetProcAddress answers only with a current context: without one, this
// frame and all later ones go without the swap interval.
void VSyncHack::apply() {
    if (!swapIntervalPending) return;
    swapIntervalPending = false;
    if (!wglGetCurrentContext()) return;
    const PROC proc = wglGetProcAddress("wglSwapIntervalEXT");
    if (!valid(proc)) return;
    // Through void (*)(): the cast between unrelated function types is then
    // an explicit, warning-free conversion.
    const auto swapInterval = reinterpret_cast<SwapIntervalEXT>(reinterpret_cast<void (*)()>(proc));
    swapInterval(1);
}
