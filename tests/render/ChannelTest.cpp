/*
 * Checks that one run of a Channel fires its eight pass signals in a fixed order, whatever order
 * receivers were connected in. Two receivers on the same pass fire in the order they were
 * connected. A second run must append the same sequence to the log, and passes with no receivers
 * must add nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/Channel.h"

namespace {

// Records which pass reached it; two of them on one pass show that a pass
// completes before the next one starts.
struct PassLog : sigslot::has_slots<sigslot::multi_threaded_local> {
    // Nothing clears this between runs, so after two runs it holds both frames back to back.
    std::vector<std::string> seen;
    void time() { seen.push_back("time"); }
    void clear() { seen.push_back("clear"); }
    void postClear() { seen.push_back("postClear"); }
    void projection() { seen.push_back("projection"); }
    void postProjection() { seen.push_back("postProjection"); }
    void view() { seen.push_back("view"); }
    void light() { seen.push_back("light"); }
    void scene() { seen.push_back("scene"); }
    void sceneAgain() { seen.push_back("scene2"); }
};

TEST(Channel, RunEmitsTheEightPassesInOrder) {
    Channel channel;
    PassLog log;
    // Connected in a scrambled order: the channel's order must win.
    channel.scenePass.connect(&log, &PassLog::scene);
    channel.lightPass.connect(&log, &PassLog::light);
    channel.timePass.connect(&log, &PassLog::time);
    channel.viewPass.connect(&log, &PassLog::view);
    channel.postProjectionPass.connect(&log, &PassLog::postProjection);
    channel.clearPass.connect(&log, &PassLog::clear);
    channel.projectionPass.connect(&log, &PassLog::projection);
    channel.postClearPass.connect(&log, &PassLog::postClear);
    // Connected last, so "scene2" coming right after "scene" shows that one pass's receivers run
    // in connection order.
    channel.scenePass.connect(&log, &PassLog::sceneAgain);

    channel.run();
    const std::vector<std::string> frame = {"time",       "clear",          "postClear",
                                            "projection", "postProjection", "view",
                                            "light",      "scene",          "scene2"};
    EXPECT_EQ(log.seen, frame);

    channel.run();
    // Nine names repeated give the eighteen entries that two runs leave in the log.
    std::vector<std::string> twoFrames = frame;
    twoFrames.insert(twoFrames.end(), frame.begin(), frame.end());
    EXPECT_EQ(log.seen, twoFrames);
}

TEST(Channel, PassesWithoutReceiversAreSkippedQuietly) {
    Channel channel;
    PassLog log;
    channel.lightPass.connect(&log, &PassLog::light);
    // The other seven passes have no receivers, and the run must still succeed.
    channel.run();
    EXPECT_EQ(log.seen, std::vector<std::string>{"light"});
}

}  // namespace
