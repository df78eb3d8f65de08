/*
 * Wraps the compiled-in 16, 32 and 48 pixel RGBA arrays as toolkit images and hands pointers to
 * them to every later window.
 */
#include "ui/AppIcon.h"

#include <FL/Fl_Window.H>

#include "ui/AppIconPixels.h"

AppIcon::AppIcon()
    : images_{Fl_RGB_Image(appIcon16, 16, 16, 4), Fl_RGB_Image(appIcon32, 32, 32, 4),
              Fl_RGB_Image(appIcon48, 48, 48, 4)} {}

void AppIcon::makeDefault() const {
    const Fl_RGB_Image* list[kCount];
    for (int i = 0; i < kCount; ++i) list[i] = &images_[i];
    Fl_Window::default_icons(list, kCount);
}
