// The OpenGL view in a real window under the test X server: its mouse-event
// translation (direct calls of handle() and real X events through the
// toolkit), its per-frame GL set-up, and the swap-interval pass on the
// server's GLX.
// gtest before the X headers, whose macros (None, Bool) clash with it.
// clang-format off
#include <gtest/gtest.h>
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/gl.h>
#include <FL/x.H>
// clang-format on

#include <array>
#include <chrono>
#include <functional>
#include <tuple>
#include <vector>

#include "render/FltkAdaptor.h"
#include "render/VSyncHack.h"

namespace {

using Emission = std::tuple<int, bool, int, int>;  // button, pressed, x, y

struct TestView : FltkAdaptor {
    using FltkAdaptor::FltkAdaptor;
    using FltkAdaptor::handle;
    int baseHandle(int event) { return Fl_Gl_Window::handle(event); }
};

struct MouseLog : sigslot::has_slots<sigslot::multi_threaded_local> {
    std::vector<Emission> seen;
    void record(int button, bool pressed, int x, int y) {
        seen.emplace_back(button, pressed, x, y);
    }
};

// Samples the GL state that draw() prepared, then spoils it, so that every
// frame has to set it up again.
struct DrawProbe : sigslot::has_slots<sigslot::multi_threaded_local> {
    int frames = 0;
    std::array<GLint, 4> viewport{};
    bool depthTest = false;
    void sample() {
        ++frames;
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        depthTest = glIsEnabled(GL_DEPTH_TEST);
    }
    void spoil() {
        glViewport(0, 0, 1, 1);
        glDisable(GL_DEPTH_TEST);
    }
};

bool waitFor(const std::function<bool()>& done, double seconds = 5.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        Fl::wait(0.01);
    }
    return true;
}

// The main window's layout in miniature: a 30-pixel strip above the view.
class FltkAdaptorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fl_open_display();  // exits with a message when there is no X display
        window = new Fl_Window(100, 100, 400, 300, "adaptor test");
        view = new TestView(0, 30, 400, 270);
        window->end();
        window->resizable(view);
        view->mouseEvent.connect(&log, &MouseLog::record);
    }
    void TearDown() override { delete window; }

    void showAndDraw(DrawProbe& probe) {
        window->show();
        ASSERT_TRUE(waitFor([&] { return probe.frames > 0; })) << "no frame drawn";
    }

    Fl_Window* window = nullptr;
    TestView* view = nullptr;
    MouseLog log;
};

struct EventCase {
    int event;
    int key;
    int x, y;
    std::vector<Emission> expected;
};

TEST_F(FltkAdaptorTest, MouseEventsBecomeOneSignal) {
    const std::vector<EventCase> cases = {
        {FL_PUSH, FL_Button + 1, 10, 20, {{1, true, 10, 20}}},
        {FL_PUSH, FL_Button + 2, 11, 21, {{2, true, 11, 21}}},
        {FL_PUSH, FL_Button + 3, 12, 22, {{3, true, 12, 22}}},
        {FL_RELEASE, FL_Button + 1, 13, 23, {{1, false, 13, 23}}},
        {FL_RELEASE, FL_Button + 2, 14, 24, {{2, false, 14, 24}}},
        {FL_RELEASE, FL_Button + 3, 15, 25, {{3, false, 15, 25}}},
        {FL_PUSH, FL_Button + 8, 16, 26, {}},
        {FL_RELEASE, FL_Button + 8, 16, 26, {}},
        {FL_PUSH, FL_Button, 16, 26, {}},
        {FL_RELEASE, 'a', 16, 26, {}},
        // Motion: the held button is not reported, and positions outside the
        // view are passed on as they are.
        {FL_DRAG, FL_Button + 3, -5, 400, {{0, false, -5, 400}}},
        {FL_MOVE, 'a', 390, 260, {{0, false, 390, 260}}},
        // The pointer's first motion over the view comes as an enter.
        {FL_ENTER, 'a', 7, 8, {{0, false, 7, 8}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "event " << c.event << " key " << c.key);
        log.seen.clear();
        Fl::e_keysym = c.key;
        Fl::e_x = c.x;
        Fl::e_y = c.y;
        EXPECT_EQ(view->handle(c.event), 1);
        EXPECT_EQ(log.seen, c.expected);
    }
}

TEST_F(FltkAdaptorTest, OtherEventsAreTheToolkitWindowsBusiness) {
    window->show();
    Fl::e_keysym = FL_Button + 1;  // a stale button must not turn into a mouse event
    Fl::e_x = 5;
    Fl::e_y = 5;
    for (const int event : {FL_KEYDOWN, FL_KEYUP, FL_SHORTCUT, FL_LEAVE, FL_FOCUS, FL_UNFOCUS,
                            FL_MOUSEWHEEL, FL_DND_ENTER, FL_DND_DRAG}) {
        SCOPED_TRACE(::testing::Message() << "event " << event);
        const int expected = view->baseHandle(event);
        EXPECT_EQ(view->handle(event), expected);
    }
    EXPECT_TRUE(log.seen.empty());
}

// Real button and motion events through the toolkit, one at a time. The
// toolkit selects pointer events on top-level windows only (a subwindow's
// events reach it by propagation, in top-level coordinates), so they are
// sent there, at view positions shifted by the view's place in the window.
class XInput {
  public:
    XInput(Fl_Window* topLevel, const Fl_Widget* view)
        : window_(fl_xid(topLevel)),
          dx_(view->x()),
          dy_(view->y()),
          rootX_(topLevel->x()),
          rootY_(topLevel->y()) {}

    void button(int type, unsigned button, int x, int y) {
        XEvent e{};
        place(e.xbutton, type, x, y, type == ButtonRelease ? held_ : 0);
        e.xbutton.button = button;
        held_ = type == ButtonPress ? buttonMask(button) : 0;
        send(e, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask);
    }
    void motion(int x, int y) {
        XEvent e{};
        place(e.xmotion, MotionNotify, x, y, held_);
        send(e, PointerMotionMask);
    }

  private:
    static unsigned buttonMask(unsigned button) {
        return button >= 1 && button <= 5 ? Button1Mask << (button - 1) : 0;
    }
    // The fields button and motion events share: the pointer at view
    // position (x, y) and the buttons held before this event.
    template <class PointerEvent>
    void place(PointerEvent& e, int type, int x, int y, unsigned state) {
        e.type = type;
        e.display = fl_display;
        e.window = window_;
        e.root = RootWindow(fl_display, fl_screen);
        e.time = ++time_;
        e.x = x + dx_;
        e.y = y + dy_;
        e.x_root = e.x + rootX_;
        e.y_root = e.y + rootY_;
        e.state = state;
        e.same_screen = True;
    }
    void send(XEvent& e, long mask) {
        XSendEvent(fl_display, window_, False, mask, &e);
        XSync(fl_display, False);
    }
    Window window_;
    int dx_, dy_;        // the view in the window
    int rootX_, rootY_;  // the window on the screen
    unsigned held_ = 0;
    Time time_ = 1000;
};

TEST_F(FltkAdaptorTest, RealPointerEventsThroughTheToolkit) {
    DrawProbe probe;
    view->drawFrame.connect(&probe, &DrawProbe::sample);
    showAndDraw(probe);
    XInput input(window, view);

    struct Step {
        int type;  // ButtonPress, ButtonRelease or MotionNotify
        unsigned button;
        int x, y;
        std::vector<Emission> expected;
    };
    const std::vector<Step> steps = {
        // Left click without moving: a press and a release.
        {ButtonPress, 1, 10, 20, {{1, true, 10, 20}}},
        {ButtonRelease, 1, 10, 20, {{1, false, 10, 20}}},
        // Plain motion.
        {MotionNotify, 0, 30, 40, {{0, false, 30, 40}}},
        {MotionNotify, 0, 31, 42, {{0, false, 31, 42}}},
        // Right drag, leaving the view while held.
        {ButtonPress, 3, 50, 60, {{3, true, 50, 60}}},
        {MotionNotify, 0, 55, 65, {{0, false, 55, 65}}},
        {MotionNotify, 0, -7, 400, {{0, false, -7, 400}}},
        {ButtonRelease, 3, -7, 400, {{3, false, -7, 400}}},
        // Middle click.
        {ButtonPress, 2, 70, 80, {{2, true, 70, 80}}},
        {ButtonRelease, 2, 70, 80, {{2, false, 70, 80}}},
        // An extra button (8, "back") is swallowed.
        {ButtonPress, 8, 90, 90, {}},
        {ButtonRelease, 8, 90, 90, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(::testing::Message() << "step " << i);
        log.seen.clear();
        if (step.type == MotionNotify)
            input.motion(step.x, step.y);
        else
            input.button(step.type, step.button, step.x, step.y);
        if (!step.expected.empty())
            waitFor([&] { return log.seen.size() >= step.expected.size(); }, 2.0);
        waitFor([] { return false; }, 0.05);  // room for stray emissions
        // After a release the toolkit re-sends the pointer position to the
        // widget below it as a plain move (when that widget already had the
        // pointer): one trailing motion at the release point is the toolkit's.
        std::vector<Emission> seen = log.seen;
        if (step.type == ButtonRelease && seen.size() == step.expected.size() + 1 &&
            seen.back() == Emission{0, false, step.x, step.y})
            seen.pop_back();
        EXPECT_EQ(seen, step.expected);
    }
}

TEST_F(FltkAdaptorTest, DrawSetsViewportAndDepthTestEveryFrame) {
    DrawProbe probe;
    view->drawFrame.connect(&probe, &DrawProbe::sample);
    view->drawFrame.connect(&probe, &DrawProbe::spoil);
    showAndDraw(probe);
    EXPECT_EQ(probe.viewport, (std::array<GLint, 4>{0, 0, 400, 270}));
    EXPECT_TRUE(probe.depthTest);

    // Another frame at the same size, after the spoiling.
    int before = probe.frames;
    view->redraw();
    ASSERT_TRUE(waitFor([&] { return probe.frames > before; }));
    EXPECT_EQ(probe.viewport, (std::array<GLint, 4>{0, 0, 400, 270}));
    EXPECT_TRUE(probe.depthTest);

    // Growing the window grows the view below the strip, and the next
    // frame's viewport with it.
    window->resize(window->x(), window->y(), 640, 480);
    ASSERT_EQ(view->w(), 640);
    ASSERT_EQ(view->h(), 450);
    before = probe.frames;
    view->redraw();
    ASSERT_TRUE(waitFor([&] { return probe.frames > before; }));
    EXPECT_EQ(probe.viewport, (std::array<GLint, 4>{0, 0, 640, 450}));
    EXPECT_TRUE(probe.depthTest);
}

TEST_F(FltkAdaptorTest, SwapIntervalPassOnTheServersGLX) {
    // Xvfb's GLX advertises no swap control: the first frame must skip it
    // silently (calling the unadvertised entry point would crash here) and
    // the frames go on.
    VSyncHack::swapIntervalPending = true;
    VSyncHack hack;
    DrawProbe probe;
    view->drawFrame.connect(&hack, &VSyncHack::apply);
    view->drawFrame.connect(&probe, &DrawProbe::sample);
    showAndDraw(probe);
    EXPECT_FALSE(VSyncHack::swapIntervalPending);
    for (int i = 0; i < 3; ++i) {
        const int before = probe.frames;
        view->redraw();
        ASSERT_TRUE(waitFor([&] { return probe.frames > before; }));
    }
    EXPECT_FALSE(VSyncHack::swapIntervalPending);
}

}  // namespace
