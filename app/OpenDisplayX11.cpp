#include <FL/x.H>
#include <X11/Xlib.h>

#include "app/OpenDisplay.h"
#include "i18n/Translation.h"
#include "scene/SceneFile.h"

std::string openDisplay() {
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
    fl_open_display(display);
    return "";
}
