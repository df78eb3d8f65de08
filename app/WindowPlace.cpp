/*
 * Saves the main window's place and size in the user's settings when the program is left, and
 * brings them back at the next start. queryLeave writes four entries to one settings group;
 * restore reads them and does nothing until a width and height have been saved.
 */
#include "app/WindowPlace.h"

#include <FL/Fl.H>
#include <FL/Fl_Preferences.H>

#include <algorithm>

#include "app/UserFolders.h"

namespace {

const char* const group = "main window";

}  // namespace

void WindowPlace::restore() {
    const auto settings = UserFolders::settings();
    if (!settings->groupExists(group)) return;
    Fl_Preferences place(*settings, group);
    if (!place.entryExists("w") || !place.entryExists("h")) return;
    int x = 0, y = 0, w = 0, h = 0;
    place.get("x", x, 0);
    place.get("y", y, 0);
    place.get("w", w, window_.w());
    place.get("h", h, window_.h());
    // The screen that holds the window's centre, else the nearest one.
    int sx = 0, sy = 0, sw = 0, sh = 0;
    Fl::screen_work_area(sx, sy, sw, sh, x + w / 2, y + h / 2);
    // The upper bound is raised to the minimum so that clamp's low never exceeds its high: a saved
    // width of 3000 on a 1920-wide work area becomes 1920, and 50 becomes 200.
    w = std::clamp(w, 200, std::max(200, sw));
    h = std::clamp(h, 150, std::max(150, sh));
    const bool onScreen =
        x + w / 2 >= sx && x + w / 2 < sx + sw && y + h / 2 >= sy && y + h / 2 < sy + sh;
    // When the saved centre lies on no screen's work area, only the size is kept.
    if (onScreen)
        window_.resize(x, y, w, h);
    else
        window_.size(w, h);
}

void WindowPlace::queryLeave(bool& leave) {
    // Nothing is saved if leaving was refused, the window was never shown, or it is full screen.
    if (!leave || !window_.shown() || window_.fullscreen_active()) return;
    const auto settings = UserFolders::settings();
    Fl_Preferences place(*settings, group);
    place.set("x", window_.x());
    place.set("y", window_.y());
    place.set("w", window_.w());
    place.set("h", window_.h());
    settings->flush();
}
