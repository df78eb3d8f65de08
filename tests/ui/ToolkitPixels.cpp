/*
 * Draws a pixmap through the toolkit into an off-screen buffer of its own size and reads the
 * pixels back as RGB triples. It can first check that the display shows colours exactly.
 */
#include "tests/ui/ToolkitPixels.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

bool openTrueColourDisplay() {
    fl_open_display();
    return fl_display && fl_visual->c_class == TrueColor && fl_visual->depth >= 24;
}

std::vector<Rgb> drawOver(Fl_Pixmap& pixmap, const Rgb& background) {
    const int w = pixmap.w(), h = pixmap.h();
    Fl_Offscreen offscreen = fl_create_offscreen(w, h);
    fl_begin_offscreen(offscreen);
    fl_color(background[0], background[1], background[2]);
    fl_rectf(0, 0, w, h);
    pixmap.draw(0, 0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 3);
    // The read happens while the off-screen buffer is still current, so it must come before
    // fl_end_offscreen. It takes three bytes per pixel: a 4x2 pixmap gives 24 bytes and then 8 Rgb
    // values.
    fl_read_image(bytes.data(), 0, 0, w, h);
    fl_end_offscreen();
    fl_delete_offscreen(offscreen);
    std::vector<Rgb> out;
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        out.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
    return out;
}
