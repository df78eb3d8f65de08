#include <FL/Fl.H>
#include <FL/platform.H>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>

#include "app/DisplayLoss.h"

namespace {

// The message is made when the handler is installed: once the connection is
// gone, the handler may not allocate, and Xlib calls it at most once.
char lostMessage[320];
int lostMessageLength = 0;

// Xlib's handler for a broken connection must not return (Xlib would end the
// process itself). Destructors and exit handlers are skipped: they would
// talk to the lost server again.
int onDisplayLost(Display*) {
    if (lostMessageLength > 0) {
        const ssize_t ignored = write(STDERR_FILENO, lostMessage, std::size_t(lostMessageLength));
        (void)ignored;
    }
    _exit(1);
}

}  // namespace

void exitWhenDisplayLost() {
    fl_open_display();  // does nothing when it is open already
    // On Wayland the toolkit ends the program itself when the compositor goes.
    Display* const display = fl_x11_display();
    if (!display) return;
    const char* name = DisplayString(display);
    const int n = std::snprintf(lostMessage, sizeof lostMessage,
                                "quillow: lost the connection to the X display %s\n",
                                name && *name ? name : "(unnamed)");
    lostMessageLength = n < 0 ? 0 : n < int(sizeof lostMessage) ? n : int(sizeof lostMessage) - 1;
    if (lostMessageLength > 0) lostMessage[lostMessageLength - 1] = '\n';  // kept when cut short
    XSetIOErrorHandler(onDisplayLost);
}
