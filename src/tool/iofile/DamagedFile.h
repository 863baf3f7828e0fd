#pragma once
// Keeps a store's file from being overwritten when its read showed that it holds something the store
// could not use: the file is moved aside under a name no earlier copy has, on a worker, before the
// store's first save; if that fails the store never replaces the file in this run.
#include <memory>
#include <string>

#include "engine/platform/TaskPool.h"
#include "tool/iofile/Result.h"

namespace KTool::IoFile {

class DamagedFile {
public:
    /// The name a damaged file is kept under: "<file>.damaged", then "-2", "-3", ...
    static constexpr const char* _tag_damaged = "damaged";
    /// The same for a file that could not be read at all (an input or output error).
    static constexpr const char* _tag_unreadable = "unreadable";

    /// owner names the store in log lines ("GameData").
    explicit DamagedFile(std::string owner) : owner_(std::move(owner)) {}

    /// Looks at a read's outcome: a failure other than a missing file, or a success whose text was no
    /// JSON object, marks the file. True when it did.
    bool Check(const ResultReadFile& result, const std::string& fileName);
    /// Marks the file (a data-directory name) as holding content the store cannot use; why is logged.
    void Mark(const std::string& fileName, const std::string& why, const char* tag = _tag_damaged);

    /// The save check asks first. True when nothing is marked or the file has been kept aside; false
    /// while it is being moved, and for the rest of the run when it could not be.
    bool ReadyToSave();

    bool IsMarked() const { return state_ != State::None; }
    /// The file could not be kept aside: the store must not replace it in this run.
    bool IsBlocked() const { return state_ == State::Blocked; }
    /// The data-directory path the last kept copy went to; empty when none was kept.
    const std::string& KeptAs() const { return keptAs_; }
    /// Forgets a mark (a new Init of the store).
    void Reset();

    /// The pool the move runs on; null (the default) is the shared pool.
    void SetTaskPool(engine::TaskPool* pool) { taskPool_ = pool; }

private:
    enum class State { None, Marked, Moving, Blocked };
    struct Moved {
        std::string keptAs;
        std::string error;
    };

    std::string owner_;
    std::string fileName_;
    std::string tag_;
    std::string keptAs_;
    State state_ = State::None;
    std::shared_ptr<engine::Task<Moved>> task_;
    engine::TaskPool* taskPool_ = nullptr;
};

} // namespace KTool::IoFile
