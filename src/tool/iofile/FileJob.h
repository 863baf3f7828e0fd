#pragma once
// What the file reader and writer share: one request at a time behind a busy flag, the work on a pool
// thread, and the callback on the main thread once the task has ended.
#include <any>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/TaskPool.h"
#include "tool/Format.h"

namespace KTool::IoFile {

/// Job is the reader or writer itself: it names the result type and its message texts.
template <typename Job, typename ResultT>
class FileJob : public engine::Component {
public:
    using Callback = std::function<void(const ResultT&)>;
    using Worker = std::function<ResultT(const std::any&)>;

    /// The file name inside the data directory.
    std::string path;

    bool IsRuning() const { return lockRuning.fetch_add(0) == 1; }
    void SetIsRuning(bool value) { lockRuning.exchange(value ? 1 : 0); }

    void OnEnable() override {
        if (pending_ && !polling_.IsRunning()) polling_ = StartRoutine(WaitingForRead(pending_));
    }

    /// The pool the work runs on; null (the default) is the shared pool.
    void SetTaskPool(engine::TaskPool* pool) { taskPool_ = pool; }
    /// Replaces the worker entry; tests use it to reproduce a task that fails outside the guarded code.
    void SetWorkerForTests(Worker worker) { worker_ = std::move(worker); }

protected:
    /// The data directory path of a file name.
    static std::string FullPath(const std::string& filePath) {
        return Format(Job::_fullpath_format, {engine::Paths::DataDir(), filePath});
    }

    /// Runs makeData() → work on the pool; onComplete (may be empty) is called exactly once on the main
    /// thread: at once when busy or unable to start, otherwise after the task has ended.
    template <typename MakeData>
    void Begin(MakeData makeData, Callback onComplete, std::any state) {
        if (IsRuning()) {
            if (onComplete) onComplete(ResultT(Job::_error_busy, std::move(state)));
            return;
        }
        SetIsRuning(true);
        std::shared_ptr<engine::Task<ResultT>> task;
        try {
            // Checked first: a task nobody polls would leave the flag set for good.
            if (!isActiveAndEnabled()) throw std::runtime_error(Job::_error_inactive);
            engine::TaskPool& pool = taskPool_ ? *taskPool_ : engine::TaskPool::Shared();
            task = pool.Run([data = std::any(makeData()), worker = worker_] {
                return worker ? worker(data) : Job::TaskRun(data);
            });
            pending_ = std::make_shared<Pending>(Pending{task, onComplete, state});
            polling_ = StartRoutine(WaitingForRead(pending_));
            if (!polling_) throw std::runtime_error(Job::_error_inactive);
        } catch (const std::exception& e) {
            if (task) task->Cancel();
            pending_.reset();
            SetIsRuning(false);
            if (onComplete) onComplete(ResultT(e.what(), std::move(state)));
        }
    }

private:
    struct Pending {
        std::shared_ptr<engine::Task<ResultT>> task;
        Callback onComplete;
        std::any state;
    };

    engine::Routine WaitingForRead(std::shared_ptr<Pending> pending) {
        // The first look comes at the end of the frame, so a callback is never run inside its own request.
        do {
            co_await engine::EndOfFrame();
        } while (!pending->task->IsCompleted());
        if (pending_ == pending) pending_.reset();
        Deliver(*pending);
        // Cleared only now: a request made from inside the callback is refused as busy.
        SetIsRuning(false);
    }

    void Deliver(const Pending& pending) {
        if (!pending.onComplete) return;
        const auto& task = *pending.task;
        try {
            if (task.IsCanceled())
                pending.onComplete(ResultT(Job::_error_writing_canceled, pending.state));
            else if (task.IsFaulted())
                pending.onComplete(
                    ResultT(Format(Job::_error_writing_exception, task.Error()), pending.state));
            else
                pending.onComplete(task.Result());
        } catch (const std::exception& e) {
            // A throwing callback must not leave the job busy for good.
            engine::Log::Error(engine::Str(Job::_name, ": the completion of ", path, " failed: ", e.what()));
        }
    }

    mutable std::atomic<int32_t> lockRuning{0};
    // Kept so a request whose polling was cut short by disabling the component still reports when it is
    // enabled again; otherwise the busy flag would stay set for good.
    std::shared_ptr<Pending> pending_;
    engine::RoutineHandle polling_;
    engine::TaskPool* taskPool_ = nullptr;
    Worker worker_;
};

} // namespace KTool::IoFile
