#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "render/FrameClock.h"

namespace {

// Copies every record it is given, and remembers where the record lives.
struct Listener : sigslot::has_slots<sigslot::multi_threaded_local> {
    void onTick(const FrameRef& f) {
        seen.push_back(f);
        address = &f;
    }
    std::vector<FrameRef> seen;
    const FrameRef* address = nullptr;
};

}  // namespace

TEST(FrameClock, FirstTickIsFrameZeroWithTimeEqualToDt) {
    FrameClock clock;
    Listener l;
    clock.ticked.connect(&l, &Listener::onTick);
    clock.tick();
    ASSERT_EQ(l.seen.size(), 1u);
    EXPECT_EQ(l.seen[0].frame, 0);
    EXPECT_GE(l.seen[0].time, 0.0);
    // time counts from the time base, dt from the record's initial time 0.
    EXPECT_EQ(l.seen[0].dt, static_cast<float>(l.seen[0].time));
}

TEST(FrameClock, ImmediateTicksHaveNearZeroDtAndCountFrames) {
    FrameClock clock;
    Listener l;
    clock.ticked.connect(&l, &Listener::onTick);
    for (int i = 0; i < 3; ++i) clock.tick();
    ASSERT_EQ(l.seen.size(), 3u);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(l.seen[i].frame, i);
        EXPECT_GE(l.seen[i].dt, 0.0f);
        EXPECT_LT(l.seen[i].dt, 0.05f);  // loose: the machine may be busy
        EXPECT_GE(l.seen[i].time, l.seen[i - 1].time);
        EXPECT_NEAR(l.seen[i].time - l.seen[i - 1].time, l.seen[i].dt, 1e-6);
    }
}

TEST(FrameClock, LaterClockSharesTheTimeBase) {
    FrameClock first;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    FrameClock second;
    Listener l;
    second.ticked.connect(&l, &Listener::onTick);
    second.tick();
    ASSERT_EQ(l.seen.size(), 1u);
    // Counted from the first clock of the process, not from `second`.
    EXPECT_GE(l.seen[0].time, 0.030);
    EXPECT_EQ(l.seen[0].frame, 0);
}

TEST(FrameClock, ReceiverSeesFrameBeforeIncrementThroughTheClocksOwnRecord) {
    FrameClock clock;
    Listener l;
    clock.ticked.connect(&l, &Listener::onTick);
    clock.tick();
    const FrameRef* first = l.address;
    clock.tick();
    // Passed by reference, never copied: the same record both times, read
    // inside the emission before frame counts up.
    EXPECT_EQ(l.address, first);
    EXPECT_EQ(l.seen[1].frame, 1);
}
