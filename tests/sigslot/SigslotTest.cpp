/*
 * Tests the sigslot signals of zero to four arguments against has_slots receivers that use the
 * multi_threaded_local policy. Each Recorder appends "name.method args" to one shared log, so a
 * test compares the whole call order as a single vector. The cases cover emission order with
 * duplicates, passing values and references, disconnection when either the receiver or the signal
 * is destroyed first, a slot that disconnects itself mid-emission, re-entrant emission on one
 * thread, and that signals and receivers cannot be copied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sigslot/sigslot.h"

using namespace sigslot;

namespace {

// Several Recorders can share one log pointer, so their slots write into one ordered vector; the
// caller must keep the vector alive longer than the Recorder.
struct Recorder : has_slots<multi_threaded_local> {
    explicit Recorder(std::vector<std::string>* log, std::string name = "r")
        : log(log), name(std::move(name)) {}
    void ping() { log->push_back(name + ".ping"); }
    void one(int a) { log->push_back(name + ".one " + std::to_string(a)); }
    void four(int a, bool b, int c, int d) {
        log->push_back(name + ".four " + std::to_string(a) + (b ? "t" : "f") + std::to_string(c) +
                       "," + std::to_string(d));
    }
    // 896 is only a marker: the caller sees it in its own variable only if the reference itself
    // reached the slot.
    void answer(unsigned& out) { out = 896; }
    // Keeps the address so a test can check that the string reached the slot by reference, not as
    // a copy.
    void address(const std::string& s) { seen = &s; }
    std::vector<std::string>* log;
    std::string name;
    const std::string* seen = nullptr;
};

}  // namespace

TEST(Sigslot, EmitsInConnectionOrderWithDuplicates) {
    std::vector<std::string> log;
    Recorder a(&log, "a"), b(&log, "b");
    signal1<int> s;
    s.connect(&a, &Recorder::one);
    s.connect(&b, &Recorder::one);
    s.connect(&a, &Recorder::one);  // no duplicate check: called twice
    s(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a.one 7", "b.one 7", "a.one 7"}));
}

TEST(Sigslot, AllAritiesPassArguments) {
    std::vector<std::string> log;
    Recorder r(&log);
    signal0<> s0;
    signal4<int, bool, int, int> s4;
    s0.connect(&r, &Recorder::ping);
    s4.connect(&r, &Recorder::four);
    s0.emit();
    s4.emit(3, true, -4, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"r.ping", "r.four 3t-4,5"}));
}

TEST(Sigslot, ReferenceArgumentsPassThrough) {
    std::vector<std::string> log;
    Recorder r(&log);
    signal1<unsigned&> query;
    query.connect(&r, &Recorder::answer);
    unsigned mask = 0;
    query(mask);
    EXPECT_EQ(mask, 896u);

    signal1<const std::string&> ref;
    ref.connect(&r, &Recorder::address);
    const std::string text = "x";
    ref(text);
    EXPECT_EQ(r.seen, &text);
}

// With nothing connected, emitting calls nothing, so the caller's value stays as it was.
TEST(Sigslot, QueryWithoutReceiverLeavesValue) {
    signal1<unsigned&> query;
    unsigned mask = 0;
    query(mask);
    EXPECT_EQ(mask, 0u);
}

TEST(Sigslot, DestroyingReceiverFirstDisconnects) {
    std::vector<std::string> log;
    signal1<int> s;
    {
        Recorder gone(&log, "gone");
        s.connect(&gone, &Recorder::one);
        s.connect(&gone, &Recorder::one);
        // Both connections to the one receiver are counted, and its destructor at the end of the
        // block removes both.
        EXPECT_EQ(s.connection_count(), 2u);
    }
    EXPECT_EQ(s.connection_count(), 0u);
    s(1);  // must not touch the dead receiver
    EXPECT_TRUE(log.empty());
}

TEST(Sigslot, DestroyingSignalFirstDisconnects) {
    std::vector<std::string> log;
    Recorder r(&log);
    {
        auto s = std::make_unique<signal1<int>>();
        s->connect(&r, &Recorder::one);
        auto t = std::make_unique<signal0<>>();
        t->connect(&r, &Recorder::ping);
    }
    // The receiver no longer refers to the dead signals: its destructor at
    // the end of this scope must not call into them (ASan would report it).
    signal1<int> other;
    other.connect(&r, &Recorder::one);
    other(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r.one 2"}));
}

// The first slot disconnects itself while the signal is emitting: it runs once, and the slot after
// it still gets both emissions.
TEST(Sigslot, SlotMayDisconnectDuringEmission) {
    std::vector<std::string> log;
    struct SelfRemover : has_slots<multi_threaded_local> {
        signal1<int>* sig = nullptr;
        int calls = 0;
        void once(int) {
            ++calls;
            sig->disconnect(this);
        }
    } remover;
    Recorder after(&log, "after");
    signal1<int> s;
    remover.sig = &s;
    s.connect(&remover, &SelfRemover::once);
    s.connect(&after, &Recorder::one);
    s(1);
    s(2);
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"after.one 1", "after.one 2"}));
}

// Each call emits the same signal again until depth 2; the nested emission must not block on the
// lock its own thread holds, and the depths arrive as 0, 1, 2.
TEST(Sigslot, RecursiveEmissionHoldsRecursiveLock) {
    struct Reentrant : has_slots<multi_threaded_local> {
        signal1<int>* sig = nullptr;
        std::vector<int> seen;
        void on(int depth) {
            seen.push_back(depth);
            if (depth < 2) sig->emit(depth + 1);  // same signal, same thread
        }
    } r;
    signal1<int> s;
    r.sig = &s;
    s.connect(&r, &Reentrant::on);
    s(0);
    EXPECT_EQ(r.seen, (std::vector<int>{0, 1, 2}));
}

TEST(Sigslot, NotCopyable) {
    // Copying is rejected at compile time, both for signals of two arities and for the receiver
    // base.
    static_assert(!std::is_copy_constructible_v<signal1<int>>);
    static_assert(!std::is_copy_assignable_v<signal0<>>);
    static_assert(!std::is_copy_constructible_v<has_slots<multi_threaded_local>>);
}
