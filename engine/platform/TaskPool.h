#pragma once
// Worker threads for slow work (file reading and writing); the main thread polls each task's status.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

enum class TaskStatus { Waiting, Running, Completed, Canceled, Faulted };

/// Thrown by a task body that gives up because cancellation was asked for.
class TaskCanceled : public std::runtime_error {
public:
    TaskCanceled() : std::runtime_error("Task canceled") {}
};

/// What a task body may check to stop early.
class CancelToken {
public:
    bool IsCancellationRequested() const { return requested_.load(std::memory_order_acquire); }
    /// Throws TaskCanceled when cancellation was asked for.
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw TaskCanceled();
    }

private:
    friend class TaskBase;
    std::atomic<bool> requested_{false};
};

/// The part of a task the pool and the poller share; the status is the only thing read across threads
/// before the task has ended.
class TaskBase {
public:
    virtual ~TaskBase() = default;
    TaskStatus Status() const { return status_.load(std::memory_order_acquire); }
    /// Ended in any way: completed, canceled or faulted.
    bool IsCompleted() const {
        TaskStatus s = Status();
        return s == TaskStatus::Completed || s == TaskStatus::Canceled || s == TaskStatus::Faulted;
    }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Completed; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    /// The message of the exception that ended a faulted task (empty otherwise).
    const std::string& Error() const { return error_; }

    /// A task still waiting never runs; a running one sees the request through its token.
    void Cancel();
    const CancelToken& Token() const { return token_; }
    /// Blocks until the task has ended (tests and shutdown; never on the main thread during play).
    void Wait() const;

protected:
    /// Runs the body and records the outcome; called by a worker.
    void Execute();
    virtual void Body() = 0;

private:
    friend class TaskPool;
    void Finish(TaskStatus status);

    std::atomic<TaskStatus> status_{TaskStatus::Waiting};
    std::string error_;
    CancelToken token_;
    mutable std::mutex waitMutex_;
    mutable std::condition_variable waitCv_;
};

template <typename R>
class Task : public TaskBase {
public:
    explicit Task(std::function<R(const CancelToken&)> fn) : fn_(std::move(fn)) {}
    /// The value of a completed task; throws when the task did not complete.
    const R& Result() const {
        if (!IsCompletedSuccessfully() || !result_) throw std::logic_error("the task has no result");
        return *result_;
    }

protected:
    void Body() override { result_.emplace(fn_(Token())); }

private:
    std::function<R(const CancelToken&)> fn_;
    std::optional<R> result_;
};

template <>
class Task<void> : public TaskBase {
public:
    explicit Task(std::function<void(const CancelToken&)> fn) : fn_(std::move(fn)) {}

protected:
    void Body() override { fn_(Token()); }

private:
    std::function<void(const CancelToken&)> fn_;
};

class TaskPool {
public:
    /// threads 0: one per core, at most four (the work is waiting on storage, not computing).
    explicit TaskPool(unsigned threads = 0);
    /// Cancels the tasks that have not started and waits for the running ones.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    /// The pool the game's file work runs on.
    static TaskPool& Shared();

    /// Queues fn, which takes nothing or a const CancelToken&. An exception from fn faults the task
    /// (TaskCanceled cancels it). Throws std::runtime_error once the pool is shut down.
    template <typename F>
    auto Run(F fn) {
        if constexpr (std::is_invocable_v<F, const CancelToken&>) {
            using R = std::invoke_result_t<F, const CancelToken&>;
            auto task = std::make_shared<Task<R>>(std::function<R(const CancelToken&)>(std::move(fn)));
            Enqueue(task);
            return task;
        } else {
            using R = std::invoke_result_t<F>;
            auto task = std::make_shared<Task<R>>(std::function<R(const CancelToken&)>(
                [f = std::move(fn)](const CancelToken&) mutable { return f(); }));
            Enqueue(task);
            return task;
        }
    }

    /// Cancels every task still waiting in the queue; running ones go on.
    void CancelPending();
    /// Blocks until no task is queued or running, or the limit has passed; true when idle.
    bool WaitIdle(std::chrono::milliseconds limit);
    /// Stops taking tasks, cancels the waiting ones and joins the workers.
    void Shutdown();
    size_t ThreadCount() const { return workers_.size(); }
    /// Runs each task at once on the caller's thread; the caller still polls it as usual. For headless runs
    /// that must repeat exactly: a task started and polled in the same frame is then always done.
    void SetInline(bool on) { inline_ = on; }

private:
    void Enqueue(std::shared_ptr<TaskBase> task);
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable cv_;
    std::condition_variable idleCv_;
    std::deque<std::shared_ptr<TaskBase>> queue_;
    size_t running_ = 0;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
    std::atomic<bool> inline_{false};
};

} // namespace engine
