/*
 * Drives a drag detector and a four-way mouse multiplexer with synthetic button and motion events,
 * and checks what they emit. A logger connected to the detector's three drag signals records each
 * event with its signal letter. This lets each test compare the whole sequence: start and end
 * flags, and current, previous and initial positions. Button 0 stands for motion with no button
 * change, and buttons 1 to 3 map to L, M and R. The multiplexer test checks that each event
 * reaches only the selected output, with its arguments unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "view/DragBox.h"
#include "view/MouseMUX.h"

namespace {

// One recorded emission, tagged with which of the three signals carried it.
struct Logged {
    char signal;  // 'L', 'M' or 'R'
    DragEvent e;
};

// All three slots append to one vector, so the events for every button appear in the order they
// were emitted.
struct DragLog : sigslot::has_slots<sigslot::multi_threaded_local> {
    explicit DragLog(DragBox& box) {
        box.LDrag.connect(this, &DragLog::left);
        box.MDrag.connect(this, &DragLog::middle);
        box.RDrag.connect(this, &DragLog::right);
    }
    void left(const DragEvent& e) { events.push_back({'L', e}); }
    void middle(const DragEvent& e) { events.push_back({'M', e}); }
    void right(const DragEvent& e) { events.push_back({'R', e}); }
    std::vector<Logged> events;
};

// Checks one event: signal, flags, current, previous and initial position.
void expectEvent(const Logged& got, char signal, bool start, bool end, int x, int y, int xp, int yp,
                 int xi, int yi) {
    EXPECT_EQ(got.signal, signal);
    EXPECT_EQ(got.e.start, start);
    EXPECT_EQ(got.e.end, end);
    EXPECT_EQ(got.e.x, x);
    EXPECT_EQ(got.e.y, y);
    EXPECT_EQ(got.e.xp, xp);
    EXPECT_EQ(got.e.yp, yp);
    EXPECT_EQ(got.e.xi, xi);
    EXPECT_EQ(got.e.yi, yi);
}

class DragBoxTest : public ::testing::Test {
  protected:
    DragBox box;
    // log connects to box in its constructor, so box must be declared first, as it is.
    DragLog log{box};
};

}  // namespace

TEST_F(DragBoxTest, ClickGivesOpeningAndClosingAtThePressPosition) {
    const struct {
        int button;
        char signal;
    } cases[] = {{1, 'L'}, {2, 'M'}, {3, 'R'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        log.events.clear();
        box.handleMouse(c.button, true, 40, 50);
        box.handleMouse(c.button, false, 90, 95);  // release position is not used
        // Each button gives exactly two events. The log is cleared at the start of each pass, so a
        // pass counts only its own events.
        ASSERT_EQ(log.events.size(), 2u);
        expectEvent(log.events[0], c.signal, true, false, 40, 50, 40, 50, 40, 50);
        expectEvent(log.events[1], c.signal, false, true, 40, 50, 40, 50, 40, 50);
    }
}

TEST_F(DragBoxTest, PressThreeMotionsRelease) {
    box.handleMouse(1, true, 10, 20);
    box.handleMouse(0, false, 12, 25);
    box.handleMouse(0, false, 15, 27);
    box.handleMouse(0, false, 11, 30);
    // The release uses the same button that pressed, which closes the drag. Its coordinates 99,99
    // appear nowhere in the closing event.
    box.handleMouse(1, false, 99, 99);
    ASSERT_EQ(log.events.size(), 5u);
    expectEvent(log.events[0], 'L', true, false, 10, 20, 10, 20, 10, 20);
    // The first motion's previous position is the press.
    expectEvent(log.events[1], 'L', false, false, 12, 25, 10, 20, 10, 20);
    expectEvent(log.events[2], 'L', false, false, 15, 27, 12, 25, 10, 20);
    expectEvent(log.events[3], 'L', false, false, 11, 30, 15, 27, 10, 20);
    // Closing repeats the last motion in both current and previous position.
    expectEvent(log.events[4], 'L', false, true, 11, 30, 11, 30, 10, 20);

    // The detector is idle again: a new drag starts afresh on its own signal.
    box.handleMouse(3, true, 5, 6);
    ASSERT_EQ(log.events.size(), 6u);
    expectEvent(log.events[5], 'R', true, false, 5, 6, 5, 6, 5, 6);
}

TEST_F(DragBoxTest, EventsWhileIdleAreIgnored) {
    box.handleMouse(0, false, 3, 4);  // motion with no button
    box.handleMouse(1, false, 3, 4);  // release while idle
    box.handleMouse(0, false, 30, 40);
    EXPECT_TRUE(log.events.empty());
    // ...and they do not disturb the next drag.
    box.handleMouse(2, true, 7, 8);
    box.handleMouse(0, false, 9, 8);
    ASSERT_EQ(log.events.size(), 2u);
    expectEvent(log.events[1], 'M', false, false, 9, 8, 7, 8, 7, 8);
}

TEST_F(DragBoxTest, SecondButtonClosesTheDragAndStartsNothing) {
    box.handleMouse(1, true, 10, 10);
    box.handleMouse(0, false, 14, 12);
    box.handleMouse(2, true, 20, 20);  // closes the left drag
    box.handleMouse(0, false, 25, 25);
    // No further events follow. The motion after the second press and both releases emit nothing,
    // because the closing ended the drag and the second press started no new one.
    box.handleMouse(1, false, 25, 25);
    box.handleMouse(2, false, 25, 25);
    ASSERT_EQ(log.events.size(), 3u);
    // The closing carries the last motion, 14,12, not the second press's 20,20. It keeps the
    // initial position of the original left press.
    expectEvent(log.events[2], 'L', false, true, 14, 12, 14, 12, 10, 10);
}

TEST(MouseMUX, RoutesEachEventUnchangedToTheSelectedOutputOnly) {
    // Each slot stamps its output number, so a recorded event shows which output carried it.
    struct Outputs : sigslot::has_slots<sigslot::multi_threaded_local> {
        void on1(int b, bool p, int x, int y) { got.push_back({1, b, p, x, y}); }
        void on2(int b, bool p, int x, int y) { got.push_back({2, b, p, x, y}); }
        void on3(int b, bool p, int x, int y) { got.push_back({3, b, p, x, y}); }
        void on4(int b, bool p, int x, int y) { got.push_back({4, b, p, x, y}); }
        struct Event {
            int out, button;
            bool pressed;
            int x, y;
        };
        std::vector<Event> got;
    };
    MouseMUX mux;
    Outputs outs;
    mux.out1.connect(&outs, &Outputs::on1);
    mux.out2.connect(&outs, &Outputs::on2);
    mux.out3.connect(&outs, &Outputs::on3);
    mux.out4.connect(&outs, &Outputs::on4);

    // Mode 1 from construction.
    mux.handleMouse(3, true, -5, 700);
    ASSERT_EQ(outs.got.size(), 1u);
    EXPECT_EQ(outs.got[0].out, 1);
    EXPECT_EQ(outs.got[0].button, 3);
    EXPECT_TRUE(outs.got[0].pressed);
    EXPECT_EQ(outs.got[0].x, -5);
    EXPECT_EQ(outs.got[0].y, 700);

    const struct {
        // The select functions are stored as pointers to members, so the loop can call them in the
        // order 2, 4, 3, 1 and finish back on mode 1.
        void (MouseMUX::*select)();
        int out;
    } modes[] = {{&MouseMUX::select2, 2},
                 {&MouseMUX::select4, 4},
                 {&MouseMUX::select3, 3},
                 {&MouseMUX::select1, 1}};
    for (const auto& m : modes) {
        outs.got.clear();
        (mux.*m.select)();
        // One motion per mode. Finding exactly one record shows that no other output received it
        // as well.
        mux.handleMouse(0, false, 11, 12);
        ASSERT_EQ(outs.got.size(), 1u);
        EXPECT_EQ(outs.got[0].out, m.out);
        EXPECT_EQ(outs.got[0].x, 11);
        EXPECT_EQ(outs.got[0].y, 12);
    }
}
