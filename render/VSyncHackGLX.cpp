#include "render/VSyncHack.h"

#include <GL/glx.h>

#include <string_view>

namespace {

// Whole-token match in a space-separated extension list: a prefix such as
// "GLX_EXT_swap_control" must not match "GLX_EXT_swap_control_tear".
bool listed(const char* extensions, std::string_view name) {
    if (!extensions) return false;
    std::string_view rest(extensions);
    while (!rest.empty()) {
        const auto end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

template <class Fn>
Fn lookUp(const char* name) {
    return reinterpret_cast<Fn>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

// The extension string is checked before any lookup: glXGetProcAddressARB
// answers with a non-null stub even for unknown names, and calling the stub
// of an entry point the server does not offer crashes.
void VSyncHack::apply() {
    if (!swapIntervalPending) return;
    swapIntervalPending = false;

    Display* const display = glXGetCurrentDisplay();
    const GLXContext context = glXGetCurrentContext();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !context || drawable == None) return;

    int screen = 0;
    if (glXQueryContext(display, context, GLX_SCREEN, &screen) != Success) return;
    const char* const extensions = glXQueryExtensionsString(display, screen);

    if (listed(extensions, "GLX_EXT_swap_control")) {
        if (const auto swapInterval = lookUp<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT"))
            swapInterval(display, drawable, 1);
    } else if (listed(extensions, "GLX_MESA_swap_control")) {
        if (const auto swapInterval = lookUp<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA"))
            swapInterval(1);
    }
}
