/*
 * Checks how tasks in a pool of worker threads end: with a result, with an error, canceled, or
 * refused because the pool has shut down. Timing is kept under control by pools of one thread and
 * a Gate that holds the worker, so a test knows whether a task is waiting or running when it acts.
 * Tests wait on a task or on the pool before reading what the tasks wrote.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/TaskPool.h"

namespace {

// Holds a one-thread pool's worker until released, so queued tasks stay queued.
struct Gate {
    // Can be fulfilled once only; a second Release would throw.
    std::promise<void> open;
    // Shared, so each task can hold a copy of its own. It is built from the promise above and must
    // stay declared after it.
    std::shared_future<void> opened = open.get_future().share();
    void Release() { open.set_value(); }
};

TEST(TaskPoolTest, TaskReportsItsResultOnceCompleted) {
    engine::TaskPool pool(2);
    auto task = pool.Run([] { return std::string("done"); });
    task->Wait();
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_TRUE(task->IsCompletedSuccessfully());
    EXPECT_FALSE(task->IsFaulted());
    EXPECT_FALSE(task->IsCanceled());
    EXPECT_EQ(task->Result(), "done");
}

// All four run one after another on a single worker, so an exception from one body must not end
// the thread, or the Wait on a later task would never return.
TEST(TaskPoolTest, OutcomesOfTheBody) {
    engine::TaskPool pool(1);
    auto fails = pool.Run([]() -> int { throw std::runtime_error("disk on fire"); });
    auto gives = pool.Run([](const engine::CancelToken&) -> int { throw engine::TaskCanceled(); });
    // Not a std::exception, so there is no text to take over and a fixed message is expected.
    auto odd = pool.Run([]() -> int { throw 42; });
    auto nothing = pool.Run([] {});
    // The results differ in type, so the tasks are handled through their common base.
    for (auto* t : std::vector<engine::TaskBase*>{fails.get(), gives.get(), odd.get(), nothing.get()})
        t->Wait();

    EXPECT_EQ(fails->Status(), engine::TaskStatus::Faulted);
    EXPECT_EQ(fails->Error(), "disk on fire");
    EXPECT_THROW(fails->Result(), std::logic_error);
    EXPECT_EQ(gives->Status(), engine::TaskStatus::Canceled);
    EXPECT_EQ(odd->Status(), engine::TaskStatus::Faulted);
    EXPECT_EQ(odd->Error(), "unknown exception");
    EXPECT_EQ(nothing->Status(), engine::TaskStatus::Completed);
}

TEST(TaskPoolTest, ACanceledWaitingTaskNeverRuns) {
    engine::TaskPool pool(1);
    Gate gate;
    auto blocker = pool.Run([f = gate.opened] { f.wait(); });
    std::atomic<bool> ran{false};
    auto queued = pool.Run([&ran] { ran = true; });
    // The only worker is held by the blocker, which was queued first.
    EXPECT_EQ(queued->Status(), engine::TaskStatus::Waiting);
    queued->Cancel();
    // A waiting task is canceled at once, while the gate is still closed.
    EXPECT_TRUE(queued->IsCanceled());
    gate.Release();
    blocker->Wait();
    // Ends the pool before the flag is read, so a late run of the canceled task would show.
    pool.Shutdown();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(blocker->IsCompletedSuccessfully());
}

TEST(TaskPoolTest, ARunningTaskSeesTheCancelRequest) {
    engine::TaskPool pool(1);
    std::promise<void> started;
    Gate gate;
    auto task = pool.Run([&started, f = gate.opened](const engine::CancelToken& token) {
        started.set_value();
        f.wait();
        token.ThrowIfCancellationRequested();
        return 1;
    });
    // Without this the cancel could hit a task that is still waiting, which is the case tested
    // above.
    started.get_future().wait();
    EXPECT_EQ(task->Status(), engine::TaskStatus::Running);
    // Only a request: the body goes on until it asks the token, which then throws and ends the
    // task as canceled.
    task->Cancel();
    gate.Release();
    task->Wait();
    EXPECT_TRUE(task->IsCanceled());
}

TEST(TaskPoolTest, ShutdownCancelsWhatWaitsAndRefusesNewWork) {
    engine::TaskPool pool(1);
    Gate gate;
    auto blocker = pool.Run([f = gate.opened] { f.wait(); });
    auto queued = pool.Run([] { return 1; });
    // Shutdown waits for the running task, so the gate has to be opened from another thread;
    // opening it after Shutdown on this one would hang.
    std::thread releaser([&] { gate.Release(); });
    pool.Shutdown();
    releaser.join();
    EXPECT_TRUE(blocker->IsCompleted());
    // Asks only that the task has ended. The gate may open before Shutdown cancels the queue, so
    // the task may have run or been canceled.
    EXPECT_TRUE(queued->IsCompleted());
    EXPECT_THROW(pool.Run([] { return 1; }), std::runtime_error);
}

TEST(TaskPoolTest, WaitIdleReturnsOnceQueuedAndRunningWorkHasEnded) {
    engine::TaskPool pool(1);
    Gate gate;
    auto blocker = pool.Run([f = gate.opened] { f.wait(); });
    std::atomic<int> ran{0};
    for (int i = 0; i < 5; ++i) pool.Run([&ran] { ++ran; });
    // Gives false when the time runs out with work left; here the held blocker makes that certain.
    EXPECT_FALSE(pool.WaitIdle(std::chrono::milliseconds(20))) << "a task is still held";
    gate.Release();
    EXPECT_TRUE(pool.WaitIdle(std::chrono::seconds(30)));
    EXPECT_EQ(ran.load(), 5);
    EXPECT_TRUE(blocker->IsCompletedSuccessfully());
    EXPECT_TRUE(pool.WaitIdle(std::chrono::milliseconds(0))) << "an idle pool answers at once";
}

TEST(TaskPoolTest, ManyTasksAllFinish) {
    engine::TaskPool pool(4);
    std::vector<std::shared_ptr<engine::Task<int>>> tasks;
    for (int i = 0; i < 200; ++i) tasks.push_back(pool.Run([i] { return i * i; }));
    long sum = 0;
    // Each Result is read after its own Wait, in any order of finishing. The sum shows that no
    // task was lost or run with another's number.
    for (auto& t : tasks) {
        t->Wait();
        sum += t->Result();
    }
    long expected = 0;
    for (int i = 0; i < 200; ++i) expected += i * i;
    EXPECT_EQ(sum, expected);
}

} // namespace
