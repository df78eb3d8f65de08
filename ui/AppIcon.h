// The application icon for the window manager: the installed icon's picture
// at a few sizes, as RGBA images over pixel data compiled into the program
// (no file is read). The images refer to that data and are never changed.
#pragma once

#include <FL/Fl_RGB_Image.H>

#include <array>

class AppIcon {
  public:
    AppIcon();
    AppIcon(const AppIcon&) = delete;
    AppIcon& operator=(const AppIcon&) = delete;

    // Every window shown from now on carries these images. The icon must
    // outlive the windows.
    void makeDefault() const;

    static constexpr int kCount = 3;
    const Fl_RGB_Image& image(int i) const { return images_[i]; }  // 16, 32, 48 pixels

  private:
    std::array<Fl_RGB_Image, kCount> images_;
};
