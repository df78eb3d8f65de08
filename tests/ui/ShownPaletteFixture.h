// The palette window really shown on the test's X display, and the user's
// mouse clicks and key presses delivered through the toolkit's own event
// handling, as its X event loop would deliver them.
#pragma once

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/ui/PaletteFixture.h"

using Rgb = std::array<std::uint8_t, 3>;

class ShownPaletteTest : public PaletteTest {
  protected:
    // In the screen's bottom right corner, away from the windows of other
    // tests (those start at the top left), with no tooltip to cover it.
    ShownPaletteTest() : window(palette.paletteWindow) {
        Fl_Tooltip::disable();
        window->position(Fl::w() - window->w(), Fl::h() - window->h());
        window->show();
        window->wait_for_expose();
        settle();
    }
    ~ShownPaletteTest() override {
        window->hide();
        Fl_Tooltip::enable();
    }

    // Handles what the X server has sent and draws what is damaged.
    static void settle() {
        for (int i = 0; i < 5; ++i) Fl::wait(0.02);
        Fl::flush();
    }

    // A left click in the middle of `w`.
    void click(Fl_Widget* w) {
        Fl::e_x = w->x() + w->w() / 2;
        Fl::e_y = w->y() + w->h() / 2;
        Fl::e_x_root = window->x() + Fl::e_x;
        Fl::e_y_root = window->y() + Fl::e_y;
        Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
        Fl::e_is_click = 1;
        Fl::e_clicks = 0;
        Fl::e_state = FL_BUTTON1;
        Fl::handle(FL_PUSH, window);
        Fl::flush();
        Fl::e_state = 0;
        Fl::handle(FL_RELEASE, window);
        Fl::flush();
    }

    // One key press: `keysym` and the text it types, with modifier `state`.
    void key(int keysym, const std::string& text = "", int state = 0) {
        std::string t = text;
        Fl::e_keysym = Fl::e_original_keysym = keysym;
        Fl::e_text = t.data();
        Fl::e_length = static_cast<int>(t.size());
        Fl::e_state = state;
        Fl::handle(FL_KEYBOARD, window);
        Fl::e_state = 0;
        Fl::flush();
    }

    // Types `keys` one by one; '\b' is Backspace.
    void type(const std::string& keys) {
        for (char c : keys) {
            if (c == '\b')
                key(FL_BackSpace);
            else
                key(static_cast<unsigned char>(c), std::string(1, c));
        }
    }

    // What the window shows now, row by row; nothing (and a failure) when
    // the screen cannot be read.
    std::vector<Rgb> pixels() {
        settle();
        window->make_current();
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(window->w()) * window->h() * 3);
        if (!fl_read_image(bytes.data(), 0, 0, window->w(), window->h())) {
            ADD_FAILURE() << "cannot read the palette window from the screen";
            return {};
        }
        std::vector<Rgb> out;
        for (std::size_t i = 0; i < bytes.size(); i += 3)
            out.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
        return out;
    }

    Fl_Window* window;
};
