#include "tool/iofile/ReadFile.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tool/Format.h"

namespace KTool::IoFile {

ENGINE_REGISTER_COMPONENT(ReadFile, engine::Component);

void ReadFile::Reflect(engine::TypeBuilder<ReadFile>& t) {
    t.Field("path", &ReadFile::path);
}

void ReadFile::StartRead(Callback onComplete, std::any state) {
    StartRead(path, std::move(onComplete), std::move(state));
}

void ReadFile::StartRead(const std::string& filePath, Callback onComplete, std::any state) {
    if (IsRuning()) {
        if (onComplete) onComplete(ResultReadFile(_error_busy, std::move(state)));
        return;
    }
    SetIsRuning(true);
    std::shared_ptr<engine::Task<ResultReadFile>> task;
    try {
        // Checked first: a task nobody polls would leave the reader busy for good.
        if (!isActiveAndEnabled()) throw std::runtime_error(_error_inactive);
        std::string fullPath = Format(_fullpath_format, {engine::Paths::DataDir(), filePath});
        engine::TaskPool& pool = taskPool_ ? *taskPool_ : engine::TaskPool::Shared();
        task = pool.Run([data = std::any(StateData{fullPath, state}), worker = worker_] {
            return worker ? worker(data) : TaskRun(data);
        });
        pending_ = std::make_shared<Pending>(Pending{task, onComplete, state});
        polling_ = StartRoutine(WaitingForRead(pending_));
        if (!polling_) throw std::runtime_error(_error_inactive);
    } catch (const std::exception& e) {
        if (task) task->Cancel();
        pending_.reset();
        SetIsRuning(false);
        if (onComplete) onComplete(ResultReadFile(e.what(), std::move(state)));
    }
}

ResultReadFile ReadFile::TaskRun(const std::any& state) {
    const StateData* data = std::any_cast<StateData>(&state);
    if (!data) return ResultReadFile(_error_state_wrong, {});
    return Read(*data);
}

ResultReadFile ReadFile::Read(const StateData& data) {
    try {
        if (!engine::Files::Exists(data.fullPath)) return ResultReadFile(_error_file_not_found, data.state);
        std::string text, error;
        if (!engine::Files::ReadText(data.fullPath, text, &error)) return ResultReadFile(error, data.state);
        engine::Json parsed = engine::Json::parse(text, nullptr, false);
        return ResultReadFile::Success(parsed.is_object() ? std::move(parsed) : engine::Json::object(),
                                       data.state);
    } catch (const std::exception& e) {
        return ResultReadFile(e.what(), data.state);
    }
}

void ReadFile::OnEnable() {
    if (pending_ && !polling_.IsRunning()) polling_ = StartRoutine(WaitingForRead(pending_));
}

engine::Routine ReadFile::WaitingForRead(std::shared_ptr<Pending> pending) {
    // The first look comes at the end of the frame, so a callback is never run inside its own request.
    do {
        co_await engine::EndOfFrame();
    } while (!pending->task->IsCompleted());
    if (pending_ == pending) pending_.reset();
    Deliver(*pending);
    // Cleared only now: a request made from inside the callback is refused as busy.
    SetIsRuning(false);
}

void ReadFile::Deliver(const Pending& pending) {
    if (!pending.onComplete) return;
    const auto& task = *pending.task;
    try {
        if (task.IsCanceled())
            pending.onComplete(ResultReadFile(_error_writing_canceled, pending.state));
        else if (task.IsFaulted())
            pending.onComplete(ResultReadFile(Format(_error_writing_exception, task.Error()), pending.state));
        else
            pending.onComplete(task.Result());
    } catch (const std::exception& e) {
        // A throwing callback must not leave the reader busy for good.
        engine::Log::Error(engine::Str("ReadFile: the completion of ", path, " failed: ", e.what()));
    }
}

} // namespace KTool::IoFile
