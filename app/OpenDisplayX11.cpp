#include <FL/platform.H>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string_view>

#include "app/OpenDisplay.h"
#include "i18n/Translation.h"
#include "scene/SceneFile.h"

namespace {

// The toolkit runs natively on Wayland when the session offers it, unless
// FLTK_BACKEND asks for X11; it falls back to X11 by itself where the
// compositor cannot be reached.
bool waylandSession() {
    const char* const wayland = std::getenv("WAYLAND_DISPLAY");
    const char* const backend = std::getenv("FLTK_BACKEND");
    return wayland && *wayland && !(backend && std::string_view(backend) == "x11");
}

}  // namespace

std::string openDisplay() {
    if (waylandSession()) {
        fl_open_display();
        return "";
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        const std::string name = XDisplayName(nullptr);
        if (name.empty())
            return tr(
                "quillow: no se puede abrir la pantalla X: DISPLAY no está definida "
                "(Quillow necesita una sesión gráfica)");
        return SceneFile::fill(tr("quillow: no se puede abrir la pantalla X «%s» (no hay un "
                                  "servidor X allí, o rechazó la conexión)"),
                               {name});
    }
    fl_x11_use_display(display);
    fl_open_display();
    return "";
}
