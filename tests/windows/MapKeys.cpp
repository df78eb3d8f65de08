// Gives each letter named on the command line a key of its own in the X
// server's keyboard map, on key codes that no key uses. xdotool types a
// letter missing from the map by remapping a key code for a moment, and a
// Wine program that reads the key after the map is put back gets nothing;
// mapped for good before Wine starts, the letters arrive.
//   map_keys KEYSYM_NAME...   (e.g. ntilde uacute eacute)
#include <X11/Xlib.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_keys: cannot open the X display\n");
        return 1;
    }
    int low = 0, high = 0, perCode = 0;
    XDisplayKeycodes(display, &low, &high);
    const int count = high - low + 1;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), count, &perCode);
    std::vector<int> spare;
    for (int code = high; code >= low; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(code - low) * perCode + i] == NoSymbol;
        if (empty) spare.push_back(code);
    }
    XFree(map);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        KeySym sym = XStringToKeysym(argv[i]);
        if (sym == NoSymbol || spare.empty()) {
            std::fprintf(stderr, "map_keys: cannot map %s\n", argv[i]);
            status = 1;
            continue;
        }
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(display, spare.back(), 2, both, 1);
        spare.pop_back();
    }
    XSync(display, False);
    XCloseDisplay(display);
    return status;
}
