// Linux: glvnd's GLX lookup. Core GL entry points come back as dispatch stubs
// of the shared GL dispatch layer, so they serve EGL contexts (the off-screen
// drawing) as well as GLX ones (the viewer's window).
#include <GL/glx.h>

#include "phyllotaxis/GlArrayEntryPoints.h"

GlArrayEntryPoints::Proc GlArrayEntryPoints::procAddress(const char* name) {
    return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}
