// The period overlay: its text, the GL state it leaves, and what it draws in
// a real window (white text over a black shadow at the lower left, with the
// space after "Periodo:" showing).
#include <FL/Fl.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "render/SmallOSD.h"

namespace {

// Runs `body` once inside the draw of a shown OpenGL window of the given
// size, with its context current.
class GlWindow : public Fl_Gl_Window {
  public:
    GlWindow(int w, int h, std::function<void()> body)
        : Fl_Gl_Window(w, h, "SmallOSD test"), body(std::move(body)) {}
    bool ran = false;

  protected:
    void draw() override {
        if (ran) return;
        glViewport(0, 0, w(), h());
        glClearColor(0.5f, 0.7f, 0.9f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        body();
        ran = true;
    }

  private:
    std::function<void()> body;
};

void runInWindow(int w, int h, std::function<void()> body) {
    GlWindow win(w, h, std::move(body));
    win.show();
    // Fl::wait returns early on every event, so a count of waits is no
    // time bound; a busy machine may take long to map the window.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!win.ran && std::chrono::steady_clock::now() < deadline) Fl::wait(0.05);
    ASSERT_TRUE(win.ran) << "the window was not drawn within 60 s";
    win.hide();
    Fl::check();
}

// The GL state the overlay could disturb.
struct GlState {
    GLint matrixMode = 0, attribDepth = 0, projectionDepth = 0, modelviewDepth = 0;
    GLboolean depthTest = 0;
    std::array<GLfloat, 16> projection{}, modelview{};
    std::array<GLfloat, 4> colour{}, rasterPos{};
    std::vector<std::uint8_t> pixels;

    static GlState read(int w, int h) {
        GlState s;
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &s.attribDepth);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelviewDepth);
        s.depthTest = glIsEnabled(GL_DEPTH_TEST);
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection.data());
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
        glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
        glGetFloatv(GL_CURRENT_RASTER_POSITION, s.rasterPos.data());
        s.pixels.resize(std::size_t(w) * h * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, s.pixels.data());
        return s;
    }
};

// A scene's leftover state: projection selected, both matrices non-trivial.
void setSceneState(bool depthTest) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.25f, -0.5f, -3.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 10);
    if (depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glColor3f(0.3f, 0.2f, 0.1f);
}

// Where pure white and pure black pixels lie; rows count from the bottom.
struct Ink {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    std::vector<bool> column;  // whether any pixel of the column is inked
    bool any() const { return maxX >= 0; }
};

Ink findInk(const std::vector<std::uint8_t>& rgb, int w, int h, std::uint8_t value) {
    Ink ink;
    ink.column.assign(w, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rgb[(std::size_t(y) * w + x) * 3];
            // The toolkit's text is antialiased: a glyph's core is within a
            // few levels of the colour, its edges blend with what is behind.
            const auto near = [value](std::uint8_t c) {
                return std::abs(int(c) - int(value)) <= 8;
            };
            if (!near(p[0]) || !near(p[1]) || !near(p[2])) continue;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            ink.column[x] = true;
        }
    return ink;
}

// The widest run of blank columns between the first and last inked column.
int widestGap(const Ink& ink) {
    int widest = 0, run = 0;
    for (int x = ink.minX; x <= ink.maxX; ++x) {
        run = ink.column[x] ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

}  // namespace

TEST(SmallOSDText, FormatsThePeriodWithPercentG) {
    SmallOSD osd;
    EXPECT_EQ(osd.text, "");
    EXPECT_FALSE(osd.visible);
    struct Case {
        double period;
        const char* text;
    };
    for (const Case c : {Case{0.618, "Periodo: 0.618"}, Case{0.000001, "Periodo: 1e-06"},
                         Case{1000000, "Periodo: 1e+06"}, Case{0.61803398875, "Periodo: 0.618034"},
                         Case{-2.5, "Periodo: -2.5"}, Case{0, "Periodo: 0"}}) {
        osd.setPeriod(c.period);
        EXPECT_EQ(osd.text, c.text);
    }
    osd.setVisible(true);
    EXPECT_TRUE(osd.visible);
    osd.setVisible(false);
    EXPECT_FALSE(osd.visible);
}

TEST(SmallOSDDraw, HiddenLeavesGlUntouched) {
    SmallOSD osd;
    osd.setPeriod(0.618);
    runInWindow(300, 120, [&] {
        setSceneState(true);
        glRasterPos2f(0.1f, 0.2f);
        const GlState before = GlState::read(300, 120);
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        osd.draw();
        const GlState after = GlState::read(300, 120);
        EXPECT_EQ(after.matrixMode, before.matrixMode);
        EXPECT_EQ(after.depthTest, before.depthTest);
        EXPECT_EQ(after.projection, before.projection);
        EXPECT_EQ(after.modelview, before.modelview);
        EXPECT_EQ(after.colour, before.colour);
        EXPECT_EQ(after.rasterPos, before.rasterPos);
        EXPECT_TRUE(after.pixels == before.pixels);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    });
}

// Depth testing is as before (on or off), the model-view matrix is selected,
// both matrices and every stack are as before, and no GL error is left
// pending, not even from building the font on the first draw.
TEST(SmallOSDDraw, RestoresTheStateItUses) {
    SmallOSD osd;
    osd.setPeriod(0.618);
    osd.setVisible(true);
    runInWindow(300, 120, [&] {
        for (const bool depthTest : {true, false}) {
            SCOPED_TRACE(depthTest);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            setSceneState(depthTest);
            const GlState before = GlState::read(300, 120);
            ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            osd.draw();
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            const GlState after = GlState::read(300, 120);
            EXPECT_EQ(after.matrixMode, GL_MODELVIEW);
            EXPECT_EQ(after.depthTest, GLboolean(depthTest));
            EXPECT_EQ(after.projection, before.projection);
            EXPECT_EQ(after.modelview, before.modelview);
            EXPECT_EQ(after.attribDepth, before.attribDepth);
            EXPECT_EQ(after.projectionDepth, before.projectionDepth);
            EXPECT_EQ(after.modelviewDepth, before.modelviewDepth);
            EXPECT_FALSE(after.pixels == before.pixels);  // it did draw
        }
    });
}

// White text with its baseline at (20, 22), a black copy 2 px right and 2 px
// below, at the same distance from the lower-left corner in any window size;
// the space between "Periodo:" and the number is the widest gap in the line.
TEST(SmallOSDDraw, DrawsTheLineWithItsShadowAtTheLowerLeft) {
    std::vector<std::array<int, 2>> corners;  // the white text's lower-left ink
    for (const auto [w, h] : {std::array{400, 200}, std::array{640, 360}}) {
        SCOPED_TRACE(w);
        SmallOSD osd;
        osd.setPeriod(0.618);
        osd.setVisible(true);
        runInWindow(w, h, [&] {
            setSceneState(true);
            // Something near the viewer that the text must not be hidden by.
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glDepthFunc(GL_LESS);
            osd.draw();
            const GlState s = GlState::read(w, h);
            const Ink white = findInk(s.pixels, w, h, 255);
            const Ink black = findInk(s.pixels, w, h, 0);
            ASSERT_TRUE(white.any());
            ASSERT_TRUE(black.any());

            // "Periodo: 0.618" has no descender: its ink starts at the
            // baseline (the X font puts it a row above the raster position).
            EXPECT_GE(white.minX, 20);
            EXPECT_LE(white.minX, 24);
            EXPECT_GE(white.minY, 22);
            EXPECT_LE(white.minY, 23);
            EXPECT_LE(white.maxY, 22 + 21);
            EXPECT_EQ(black.minX, white.minX + 2);
            EXPECT_EQ(black.minY, white.minY - 2);
            EXPECT_EQ(black.maxX, white.maxX + 2);
            corners.push_back({white.minX, white.minY});

            // Each visible character takes at least 5 px: the whole line is
            // there, including the advance of the space.
            gl_font(FL_HELVETICA_BOLD, 20);
            const int space = int(gl_width(' '));
            EXPECT_GE(space, 4);
            EXPECT_GE(widestGap(white), space);
            EXPECT_GE(white.maxX - white.minX, 13 * 5);
            while (glGetError() != GL_NO_ERROR) {
            }
        });
    }
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_EQ(corners[0], corners[1]);
}

TEST(SmallOSDDraw, EmptyLineDrawsNothing) {
    SmallOSD osd;
    osd.setVisible(true);
    runInWindow(300, 120, [&] {
        const GlState before = GlState::read(300, 120);
        osd.draw();
        EXPECT_TRUE(GlState::read(300, 120).pixels == before.pixels);
    });
}
