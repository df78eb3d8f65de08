#include "render/SmallOSD.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "i18n/Translation.h"

namespace {

// The period's text is formatted here before it is copied into the line.
char periodBuffer[32];

constexpr int fontSize = 20;

// Draws one line of the current GL font with its first baseline origin at
// window pixel (x, y); `scale` is the window's pixels per toolkit unit. The
// toolkit draws each word from a texture of its own; each space advances the
// raster position itself, with an empty bitmap, as the toolkit's older
// display-list fonts lost the space's advance under Mesa.
void drawLine(std::string_view line, int x, int y, float scale) {
    glRasterPos2i(x, y);
    const auto spaceAdvance = static_cast<GLfloat>(gl_width(' ') * scale);
    while (!line.empty()) {
        if (line.front() == ' ') {
            glBitmap(0, 0, 0, 0, spaceAdvance, 0, nullptr);
            line.remove_prefix(1);
            continue;
        }
        const std::size_t end = std::min(line.find(' '), line.size());
        gl_draw(line.data(), static_cast<int>(end));
        line.remove_prefix(end);
    }
}

// Where the toolkit builds display-list fonts, that leaves GL_OUT_OF_MEMORY pending under Mesa
// (for the glyphs the X font lacks); the lists that exist draw correctly.
// GL keeps at most one flag per error kind, so a few reads clear them all.
void clearGlErrors() {
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

void SmallOSD::setPeriod(double period) {
    std::snprintf(periodBuffer, sizeof periodBuffer, "%g", period);
    text = tr("Periodo: ");
    text += periodBuffer;
}

void SmallOSD::setVisible(bool on) {
    visible = on;
}

void SmallOSD::draw() {
    if (!visible) return;

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLint width = viewport[2];
    const GLint height = viewport[3];

    // The toolkit draws each word as a textured quad: the scene's face
    // culling must not take it for a back face.
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT);
    glDisable(GL_CULL_FACE);

    // One unit per pixel, origin at the view's lower-left corner.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    // The line's place and its shadow's offset are in toolkit units, like
    // the font's size: on a screen at twice the scale the line is drawn at
    // twice the pixels, and looks the same.
    Fl_Window* const window = Fl_Window::current();
    Fl_Gl_Window* const view = window ? window->as_gl_window() : nullptr;
    const float scale = view ? view->pixels_per_unit() : 1.0f;
    const auto px = [scale](int units) { return static_cast<int>(std::lround(units * scale)); };

    // The toolkit keeps the textures of its GL text for one context; a view
    // whose context is new (a window shown again) starts them anew.
    const void* const context = view ? view->context() : nullptr;
    if (context != textContext) {
        gl_texture_reset();
        textContext = context;
    }

    glDisable(GL_DEPTH_TEST);
    gl_font(FL_HELVETICA_BOLD, fontSize);
    clearGlErrors();

    // The shadow first, 2 units right of and below the text, so the text covers it.
    glColor3f(0, 0, 0);
    drawLine(text, px(22), px(20), scale);
    glColor3f(1, 1, 1);
    drawLine(text, px(20), px(22), scale);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    glPopAttrib();
}
