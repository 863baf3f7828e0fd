#pragma once
// Reads a JSON file of the data directory on a worker thread; the callback runs on the main thread.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/platform/TaskPool.h"
#include "tool/iofile/Result.h"

namespace KTool::IoFile {

class ReadFile : public engine::Component {
public:
    ENGINE_REFLECT(ReadFile);
    using Callback = std::function<void(const ResultReadFile&)>;

    /// What the worker gets: nothing of the component itself.
    struct StateData {
        std::string fullPath;
        std::any state;
    };

    static constexpr const char* _error_busy = "ReadFile is runing";
    static constexpr const char* _error_writing_canceled = "Reading file canceled";
    static constexpr const char* _error_writing_exception = "Reading file exception: {0}";
    static constexpr const char* _error_state_wrong = "State null or not ReadFile.StateData type";
    static constexpr const char* _error_file_not_found = "File not found";
    static constexpr const char* _error_inactive = "ReadFile is inactive";
    static constexpr const char* _fullpath_format = "{0}/{1}";

    /// The file name inside the data directory.
    std::string path;

    bool IsRuning() const { return lockRuning.fetch_add(0) == 1; }
    void SetIsRuning(bool value) { lockRuning.exchange(value ? 1 : 0); }

    /// Reads this component's own file.
    void StartRead(Callback onComplete, std::any state = {});
    /// Reads a file of the data directory. onComplete (may be empty) is called exactly once, on the main
    /// thread: at once when the reader is busy or cannot start, otherwise after the read has ended.
    void StartRead(const std::string& path, Callback onComplete, std::any state = {});

    /// Worker entry: unpacks the StateData and reads.
    static ResultReadFile TaskRun(const std::any& state);
    /// Worker: a missing file fails with "File not found"; text that is not a JSON object reads as an
    /// empty dictionary.
    static ResultReadFile Read(const StateData& data);

    void OnEnable() override;

    /// The pool the work runs on; null (the default) is the shared pool.
    void SetTaskPool(engine::TaskPool* pool) { taskPool_ = pool; }
    /// Replaces the worker entry; tests use it to reproduce a task that fails outside the guarded code.
    void SetWorkerForTests(std::function<ResultReadFile(const std::any&)> worker) {
        worker_ = std::move(worker);
    }

private:
    struct Pending {
        std::shared_ptr<engine::Task<ResultReadFile>> task;
        Callback onComplete;
        std::any state;
    };
    engine::Routine WaitingForRead(std::shared_ptr<Pending> pending);
    void Deliver(const Pending& pending);

    mutable std::atomic<int32_t> lockRuning{0};
    // Kept so a read whose polling was cut short by disabling the component still reports when it is
    // enabled again; otherwise the busy flag would stay set for good.
    std::shared_ptr<Pending> pending_;
    engine::RoutineHandle polling_;
    engine::TaskPool* taskPool_ = nullptr;
    std::function<ResultReadFile(const std::any&)> worker_;
};

} // namespace KTool::IoFile
