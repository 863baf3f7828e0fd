#include "tool/iofile/WriteFile.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tool/Format.h"

namespace KTool::IoFile {

ENGINE_REGISTER_COMPONENT(WriteFile, engine::Component);

void WriteFile::Reflect(engine::TypeBuilder<WriteFile>& t) {
    t.Field("path", &WriteFile::path);
}

void WriteFile::StartWrite(engine::Json dicData, Callback onComplete, std::any state) {
    StartWrite(path, std::move(dicData), std::move(onComplete), std::move(state));
}

void WriteFile::StartWrite(const std::string& filePath, engine::Json dicData, Callback onComplete,
                           std::any state) {
    if (IsRuning()) {
        if (onComplete) onComplete(ResultWriteFile(_error_busy, std::move(state)));
        return;
    }
    SetIsRuning(true);
    std::shared_ptr<engine::Task<ResultWriteFile>> task;
    try {
        if (!isActiveAndEnabled()) throw std::runtime_error(_error_inactive);
        std::string fullPath = Format(_fullpath_format, {engine::Paths::DataDir(), filePath});
        engine::TaskPool& pool = taskPool_ ? *taskPool_ : engine::TaskPool::Shared();
        task = pool.Run([data = std::any(StateData{fullPath, std::move(dicData), state}), worker = worker_] {
            return worker ? worker(data) : TaskRun(data);
        });
        pending_ = std::make_shared<Pending>(Pending{task, onComplete, state});
        polling_ = StartRoutine(WaitingForRead(pending_));
        if (!polling_) throw std::runtime_error(_error_inactive);
    } catch (const std::exception& e) {
        if (task) task->Cancel();
        pending_.reset();
        SetIsRuning(false);
        if (onComplete) onComplete(ResultWriteFile(e.what(), std::move(state)));
    }
}

ResultWriteFile WriteFile::TaskRun(const std::any& state) {
    const StateData* data = std::any_cast<StateData>(&state);
    if (!data) return ResultWriteFile(_error_state_wrong, {});
    return Write(*data);
}

ResultWriteFile WriteFile::Write(const StateData& data) {
    try {
        std::string error;
        std::string dir = std::filesystem::path(data.fullPath).parent_path().string();
        if (!engine::Files::CreateDirectories(dir, &error)) return ResultWriteFile(error, data.state);
        // Serialised before the file is touched: a tree that cannot be written changes nothing on disk.
        std::string text = data.dicData.dump();
        if (!engine::Files::WriteAtomic(data.fullPath, text, &error))
            return ResultWriteFile(error, data.state);
        return ResultWriteFile(data.state);
    } catch (const std::exception& e) {
        return ResultWriteFile(e.what(), data.state);
    }
}

void WriteFile::OnEnable() {
    if (pending_ && !polling_.IsRunning()) polling_ = StartRoutine(WaitingForRead(pending_));
}

engine::Routine WriteFile::WaitingForRead(std::shared_ptr<Pending> pending) {
    do {
        co_await engine::EndOfFrame();
    } while (!pending->task->IsCompleted());
    if (pending_ == pending) pending_.reset();
    Deliver(*pending);
    SetIsRuning(false);
}

void WriteFile::Deliver(const Pending& pending) {
    if (!pending.onComplete) return;
    const auto& task = *pending.task;
    try {
        if (task.IsCanceled())
            pending.onComplete(ResultWriteFile(_error_writing_canceled, pending.state));
        else if (task.IsFaulted())
            pending.onComplete(
                ResultWriteFile(Format(_error_writing_exception, task.Error()), pending.state));
        else
            pending.onComplete(task.Result());
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Str("WriteFile: the completion of ", path, " failed: ", e.what()));
    }
}

} // namespace KTool::IoFile
