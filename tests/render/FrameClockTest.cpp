#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#include "render/FrameClock.h"

namespace {

// Copies every record it is given.
struct Listener : sigslot::has_slots<sigslot::multi_threaded_local> {
    void onTick(const FrameRef& f) { seen.push_back(f); }
    std::vector<FrameRef> seen;
};

// Notes the frame of every record it is given and, once, overwrites it. The
// clock's record is not a const object, so writing through the reference is
// well defined; the write reaches the clock only if the reference is to the
// clock's own record rather than to a copy.
struct FrameWriter : sigslot::has_slots<sigslot::multi_threaded_local> {
    void onTick(const FrameRef& f) {
        seen.push_back(f.frame);
        if (overwrite) const_cast<FrameRef&>(f).frame = *overwrite;
        overwrite.reset();
    }
    std::optional<std::int32_t> overwrite;
    std::vector<std::int32_t> seen;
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

TEST(FrameClock, ReceiverReadsTheClocksOwnRecordBeforeTheIncrement) {
    FrameClock clock;
    FrameWriter w;
    clock.ticked.connect(&w, &FrameWriter::onTick);
    w.overwrite = 41;
    clock.tick();
    clock.tick();
    // Read as 0 inside the first emission, then counted on from the value
    // written there: no copy stood between the clock and the receiver.
    EXPECT_EQ(w.seen, (std::vector<std::int32_t>{0, 42}));
}

TEST(FrameClock, FrameCountWrapsPastTheLargestValue) {
    FrameClock clock;
    FrameWriter w;
    clock.ticked.connect(&w, &FrameWriter::onTick);
    w.overwrite = std::numeric_limits<std::int32_t>::max() - 1;
    for (int i = 0; i < 3; ++i) clock.tick();
    EXPECT_EQ(w.seen, (std::vector<std::int32_t>{0, std::numeric_limits<std::int32_t>::max(),
                                                 std::numeric_limits<std::int32_t>::min()}));
}

// The counter's readings convert to seconds: the time between two ticks lies
// between the wall-clock time measured just inside them and just outside
// them (a counter read in the wrong unit misses by a factor of 1000).
TEST(FrameClock, TimeBetweenTicksIsWallClockTime) {
    using Wall = std::chrono::steady_clock;
    FrameClock clock;
    Listener l;
    clock.ticked.connect(&l, &Listener::onTick);
    const auto outerStart = Wall::now();
    clock.tick();
    const auto innerStart = Wall::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto innerEnd = Wall::now();
    clock.tick();
    const auto outerEnd = Wall::now();
    ASSERT_EQ(l.seen.size(), 2u);
    const double seconds = l.seen[1].time - l.seen[0].time;
    const std::chrono::duration<double> inner = innerEnd - innerStart,
                                        outer = outerEnd - outerStart;
    const double slack = 0.002;  // the two clocks' resolutions
    EXPECT_GE(seconds, inner.count() - slack);
    EXPECT_LE(seconds, outer.count() + slack);
}
