/*
 * Runs tasks on worker threads fed from one queue. Enqueue hands a task over, WorkerLoop takes it
 * out, and Execute moves its status from Waiting through Running to an end state that Wait and
 * pollers can see. Cancel and Execute compete for a waiting task through one atomic exchange, so
 * just one of them wins it. mutex_ guards queue_, running_ and stopping_, while each task has a
 * mutex of its own for its waiters.
 */
#include "engine/platform/TaskPool.h"

#include <algorithm>

namespace engine {

void TaskBase::Cancel() {
    token_.requested_.store(true, std::memory_order_release);
    TaskStatus expected = TaskStatus::Waiting;
    if (status_.compare_exchange_strong(expected, TaskStatus::Canceled, std::memory_order_acq_rel)) {
        // Taking the mutex after the exchange closes a gap: a waiter that has just read the old
        // status is asleep by the time the lock is granted, so the notify reaches it.
        std::lock_guard lock(waitMutex_);
        waitCv_.notify_all();
    }
}

void TaskBase::Wait() const {
    std::unique_lock lock(waitMutex_);
    waitCv_.wait(lock, [this] { return IsCompleted(); });
}

void TaskBase::Finish(TaskStatus status) {
    {
        std::lock_guard lock(waitMutex_);
        status_.store(status, std::memory_order_release);
    }
    waitCv_.notify_all();
}

void TaskBase::Execute() {
    TaskStatus expected = TaskStatus::Waiting;
    // Canceled while queued: the body never runs.
    if (!status_.compare_exchange_strong(expected, TaskStatus::Running, std::memory_order_acq_rel)) return;
    try {
        Body();
        Finish(TaskStatus::Completed);
    } catch (const TaskCanceled&) {
        // Caught ahead of std::exception, which TaskCanceled also is; the other order would report
        // a canceled task as faulted.
        Finish(TaskStatus::Canceled);
    } catch (const std::exception& e) {
        // Written before Finish, whose release store makes the text visible to a thread that then
        // reads Faulted.
        error_ = e.what();
        Finish(TaskStatus::Faulted);
    } catch (...) {
        error_ = "unknown exception";
        Finish(TaskStatus::Faulted);
    }
}

TaskPool::TaskPool(unsigned threads) {
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    workers_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

TaskPool::~TaskPool() { Shutdown(); }

TaskPool& TaskPool::Shared() {
    static TaskPool pool;
    return pool;
}

void TaskPool::Enqueue(std::shared_ptr<TaskBase> task) {
    if (inline_) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) throw std::runtime_error("The task pool is shut down");
        }
        task->Execute();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) throw std::runtime_error("The task pool is shut down");
        queue_.push_back(std::move(task));
    }
    cv_.notify_one();
}

void TaskPool::CancelPending() {
    std::deque<std::shared_ptr<TaskBase>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
    // Canceled outside the pool's lock, so workers can go on while each task wakes its waiters.
    for (auto& t : dropped) t->Cancel();
    idleCv_.notify_all();
}

bool TaskPool::WaitIdle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idleCv_.wait_for(lock, limit, [this] { return queue_.empty() && running_ == 0; });
}

void TaskPool::Shutdown() {
    std::deque<std::shared_ptr<TaskBase>> dropped;
    {
        std::lock_guard lock(mutex_);
        // A second call, such as the destructor's after an explicit Shutdown, finds nothing left
        // to join.
        if (stopping_ && workers_.empty()) return;
        stopping_ = true;
        dropped.swap(queue_);
    }
    cv_.notify_all();
    for (auto& t : dropped) t->Cancel();
    for (auto& w : workers_)
        if (w.joinable()) w.join();
    workers_.clear();
}

void TaskPool::WorkerLoop() {
    while (true) {
        std::shared_ptr<TaskBase> task;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // The wait ends with an empty queue only when stopping_ is set.
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
            // Counted in the same locked step as the pop, so WaitIdle cannot see an empty queue
            // while this task is uncounted.
            ++running_;
        }
        task->Execute();
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        idleCv_.notify_all();
    }
}

} // namespace engine
