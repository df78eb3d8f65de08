#include "render/SmallOSD.h"

#include <FL/Enumerations.H>
#include <FL/gl.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "i18n/Translation.h"

namespace {

// The period's text is formatted here before it is copied into the line.
char periodBuffer[32];

constexpr int fontSize = 20;

// Draws one line of the current GL font with its first baseline origin at
// window pixel (x, y). The toolkit's text call would lose the spaces under
// Mesa: the font's display lists are compiled from the X font, and Mesa drops
// a zero-size bitmap from a display list, so the space's advance vanishes
// with it. Words are drawn through the lists and each space advances the
// raster position itself, with an empty bitmap drawn outside any list.
void drawLine(std::string_view line, int x, int y) {
    glRasterPos2i(x, y);
    const auto spaceAdvance = static_cast<GLfloat>(gl_width(' '));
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

// Building a font's display lists leaves GL_OUT_OF_MEMORY pending under Mesa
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

    glPushAttrib(GL_DEPTH_BUFFER_BIT);

    // One unit per pixel, origin at the view's lower-left corner.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    glDisable(GL_DEPTH_TEST);
    gl_font(FL_HELVETICA_BOLD, fontSize);
    clearGlErrors();

    // The shadow first, 2 px right of and below the text, so the text covers it.
    glColor3f(0, 0, 0);
    drawLine(text, 22, 20);
    glColor3f(1, 1, 1);
    drawLine(text, 20, 22);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    glPopAttrib();
}
