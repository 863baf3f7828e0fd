/*
 * Runs coroutines on a component and checks in which frame each one resumes, and when it is ended
 * early. The routines report through pointers to the test's locals, either by storing the frame
 * number or by appending to a log, while Frames() moves the world forward. A routine runs up to
 * its first wait inside StartRoutine, so some output is there before any frame. Frame numbers
 * count from the Time::Reset in SetUp, and the first frame after it is number 1.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Time.h"

using coretest::Events;
using coretest::Only;
using coretest::Recorder;
using Strings = std::vector<std::string>;

namespace {

// The tests start mark at -1, so a value of 0 or more means the wait ended and tells in which
// frame.
engine::Routine WaitThenMark(float seconds, int* mark) {
    co_await engine::Seconds(seconds);
    *mark = engine::Time::frameCount();
}

engine::Routine RealWaitThenMark(float seconds, int* mark) {
    co_await engine::RealSeconds(seconds);
    *mark = engine::Time::frameCount();
}

engine::Routine Steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await engine::NextFrame();
    log->push_back("next:" + std::to_string(engine::Time::frameCount()));
    co_await engine::EndOfFrame();
    log->push_back("eof:" + std::to_string(engine::Time::frameCount()));
    co_await engine::EndOfFrame();
    log->push_back("eof:" + std::to_string(engine::Time::frameCount()));
}

engine::Routine Child(std::vector<std::string>* log) {
    log->push_back("child-begin");
    co_await engine::Seconds(0.1f);
    log->push_back("child-end");
}

engine::Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent-begin");
    co_await Child(log);
    log->push_back("parent-end");
}

// Lives inside the coroutine's frame. Forever never returns, so this destructor can run only when
// the routine itself is destroyed, which is how the tests see that its locals were cleaned up.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

engine::Routine Forever(bool* destroyed, int* ticks) {
    Guard g{destroyed};
    while (true) {
        ++*ticks;
        co_await engine::NextFrame();
    }
}

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        Events().clear();
        owner = world.CreateGameObject("Owner")->AddComponent<Recorder>();
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    engine::World world;
    Recorder* owner = nullptr;
};

TEST_F(Routines, SecondsFollowScaledTime) {
    struct Case {
        float timeScale;
        float wait;
        int frames;
        bool resumed;
    };
    // At 1/60 a frame, 0.5 seconds take 30 frames at normal speed and 15 at double speed. The
    // cases stay one frame away from those counts, so float rounding cannot decide them. At scale
    // 0 the wait does not end even after 300 frames.
    for (const Case& c : {Case{1.0f, 0.5f, 29, false}, Case{1.0f, 0.5f, 31, true}, Case{2.0f, 0.5f, 16, true},
                          Case{0.0f, 0.5f, 300, false}}) {
        engine::Time::Reset();
        engine::Time::SetTimeScale(c.timeScale);
        int mark = -1;
        owner->StartRoutine(WaitThenMark(c.wait, &mark));
        Frames(c.frames);
        EXPECT_EQ(mark >= 0, c.resumed) << "scale " << c.timeScale << " frames " << c.frames;
        // An unfinished routine still holds a pointer to mark, which goes out of scope with this
        // pass of the loop, so it has to be stopped here.
        owner->StopAllRoutines();
    }
}

TEST_F(Routines, RealSecondsIgnoreTimeScale) {
    engine::Time::SetTimeScale(0.0f);
    int mark = -1;
    owner->StartRoutine(RealWaitThenMark(0.5f, &mark));
    Frames(29);
    EXPECT_EQ(mark, -1);
    Frames(2);
    // Checked after 31 frames, but the mark shows that the wait ended in frame 30, which is 0.5
    // seconds of real time at scale 0.
    EXPECT_EQ(mark, 30);
}

TEST_F(Routines, ResumePointsFollowTheFrameOrder) {
    std::vector<std::string> log;
    owner->StartRoutine(Steps(&log));
    EXPECT_EQ(log, Strings{"begin"}); // runs to its first wait at once
    Frames(1);
    EXPECT_EQ(log, (Strings{"begin", "next:1", "eof:1"}));
    Frames(1);
    // The second EndOfFrame is awaited while frame 1 is already ending, so it resumes at the end
    // of frame 2 and not twice in one frame.
    EXPECT_EQ(log, (Strings{"begin", "next:1", "eof:1", "eof:2"}));
}

TEST_F(Routines, AwaitingARoutineWaitsForItsEnd) {
    std::vector<std::string> log;
    owner->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (Strings{"parent-begin", "child-begin"}));
    // The child's 0.1 seconds take about 6 frames: after 5 nothing has been added, and after 8
    // both have finished, the parent only after the child.
    Frames(5);
    EXPECT_EQ(log.size(), 2u);
    Frames(3);
    EXPECT_EQ(log, (Strings{"parent-begin", "child-begin", "child-end", "parent-end"}));
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(Routines, EndWhenOwnerIsDisabledDeactivatedDestroyedOrStopped) {
    enum class How { Disable, Deactivate, Destroy, Stop };
    for (How how : {How::Disable, How::Deactivate, How::Destroy, How::Stop}) {
        Recorder* r = world.CreateGameObject("R")->AddComponent<Recorder>();
        bool destroyed = false;
        int ticks = 0;
        auto handle = r->StartRoutine(Forever(&destroyed, &ticks));
        Frames(3);
        // One tick from StartRoutine itself and one for each of the three frames.
        EXPECT_EQ(ticks, 4);
        switch (how) {
        case How::Disable:
            r->SetEnabled(false);
            break;
        case How::Deactivate:
            r->gameObject()->SetActive(false);
            break;
        case How::Destroy:
            engine::Destroy(r->gameObject());
            break;
        case How::Stop:
            r->StopRoutine(handle);
            break;
        }
        Frames(3);
        EXPECT_TRUE(destroyed) << static_cast<int>(how);
        // A destroyed object lives until the end of its frame, so its routine gets that frame's turn.
        EXPECT_EQ(ticks, how == How::Destroy ? 5 : 4) << static_cast<int>(how);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, DisablingItsOwnObjectFromInsideEndsTheRoutine) {
    int after = 0;
    // The routine switches off its own owner while it is still executing. It may run on to its
    // next wait but must not come back from it, so after stays 0. The pointers are parameters and
    // not captures because a coroutine keeps copies of its parameters, whereas captures belong to
    // the lambda object.
    auto selfStop = [](Recorder* r, int* after) -> engine::Routine {
        co_await engine::NextFrame();
        r->gameObject()->SetActive(false);
        co_await engine::NextFrame();
        ++*after;
    };
    owner->StartRoutine(selfStop(owner, &after));
    Frames(5);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

TEST_F(Routines, UntilWaitsForTheCondition) {
    bool open = false;
    int mark = -1;
    auto waiter = [](bool* open, int* mark) -> engine::Routine {
        co_await engine::Until{[open] { return *open; }};
        *mark = engine::Time::frameCount();
    };
    owner->StartRoutine(waiter(&open, &mark));
    Frames(10);
    EXPECT_EQ(mark, -1);
    open = true;
    // The condition turned true after frame 10, and one more frame is enough for the routine to
    // notice.
    Frames(1);
    EXPECT_EQ(mark, 11);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    owner->gameObject()->SetActive(false);
    int mark = -1;
    auto handle = owner->StartRoutine(WaitThenMark(0.0f, &mark));
    // The handle of a refused start can still be asked, and nothing is left with the scheduler.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.RunningRoutineCount(), 0u);
}

} // namespace

namespace {

// The name is taken by value so that the coroutine owns it; a reference to the caller's temporary
// would dangle after the first wait. The first entry is logged at the start, and the routine ends
// one wait after its last entry.
engine::Routine Ticker(std::vector<std::string>* log, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        log->push_back(name + std::to_string(engine::Time::frameCount()));
        co_await engine::EndOfFrame();
    }
}

// The scheduler keeps its routines in the order they started while others end, stop or start.
TEST_F(Routines, WaitingRoutinesKeepTheirStartOrderWhileOthersEndOrStop) {
    std::vector<std::string> log;
    owner->StartRoutine(Ticker(&log, "a", 10));
    owner->StartRoutine(Ticker(&log, "b", 2));
    engine::RoutineHandle c = owner->StartRoutine(Ticker(&log, "c", 10));
    owner->StartRoutine(Ticker(&log, "d", 10));
    // Drops the entries that the four routines logged when they started, in frame 0.
    log.clear();
    Frames(2);
    // With a count of 2, b logs at its start and at the end of frame 1, then finishes at the end
    // of frame 2 without logging. The others keep their order around the gap.
    EXPECT_EQ(log, (Strings{"a1", "b1", "c1", "d1", "a2", "c2", "d2"})) << "b ended after its second";
    log.clear();
    owner->StopRoutine(c);
    owner->StartRoutine(Ticker(&log, "e", 10));
    Frames(1);
    // e logs at once, while the count is still 2, and then takes its turn after a and d because it
    // started last. Those three are the ones still running.
    EXPECT_EQ(log, (Strings{"e2", "a3", "d3", "e3"}));
    EXPECT_EQ(world.RunningRoutineCount(), 3u);
}

} // namespace
