/*
 * Holds back a store's saves until a file it could not use has been moved out of the way. Check or
 * Mark records the file after a read; the store then asks ReadyToSave before saving, and those
 * repeated calls start the move, poll it and settle on None or Blocked.
 */
#include "tool/iofile/DamagedFile.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tool/iofile/ReadFile.h"

namespace KTool::IoFile {

bool DamagedFile::Check(const ResultReadFile& result, const std::string& fileName) {
    if (!result.IsComplete()) {
        // A missing file leaves nothing to preserve. The match is by text, so it depends on
        // ReadFile reporting this same constant.
        if (result.error == ReadFile::_error_file_not_found) return false;
        Mark(fileName, "cannot be read: " + result.error, _tag_unreadable);
        return true;
    }
    if (result.damage.empty()) return false;
    Mark(fileName, result.damage);
    return true;
}

void DamagedFile::Mark(const std::string& fileName, const std::string& why, const char* tag) {
    // A move under way still needs its own file name for the log, and a blocked file stays blocked
    // until Reset. A second mark before the move starts replaces the first.
    if (state_ == State::Moving || state_ == State::Blocked) return;
    fileName_ = fileName;
    tag_ = tag;
    state_ = State::Marked;
    engine::Log::Error(
        engine::Str(owner_, ": ", fileName, " ", why, "; it is kept aside before anything replaces it"));
}

void DamagedFile::Reset() {
    if (state_ == State::Moving) return; // the move under way still reports
    state_ = State::None;
}

bool DamagedFile::ReadyToSave() {
    switch (state_) {
    case State::None:
        return true;
    case State::Blocked:
        return false;
    case State::Marked: {
        const std::string from = engine::Paths::DataFile(fileName_);
        const std::string tag = tag_;
        try {
            engine::TaskPool& pool = taskPool_ ? *taskPool_ : engine::TaskPool::Shared();
            // The lambda captures copies instead of this, so the worker touches no member. If the
            // file has gone by now, both strings stay empty, which later counts as success with
            // nothing kept.
            task_ = pool.Run([from, tag] {
                Moved moved;
                if (engine::Files::Exists(from))
                    engine::Files::KeepAside(from, tag, &moved.keptAs, &moved.error);
                return moved;
            });
            state_ = State::Moving;
        } catch (const std::exception& e) {
            engine::Log::Error(engine::Str(owner_, ": ", fileName_, " cannot be kept aside (", e.what(),
                                           "), so it is not replaced in this run"));
            state_ = State::Blocked;
        }
        // Starting the move still answers false; the caller has to ask again to learn the outcome.
        return false;
    }
    case State::Moving:
        break;
    }
    if (!task_->IsCompleted()) return false;
    std::string error;
    if (task_->IsCompletedSuccessfully())
        error = task_->Result().error;
    else
        error = task_->IsFaulted() ? task_->Error() : "canceled";
    std::string keptAs = task_->IsCompletedSuccessfully() ? task_->Result().keptAs : std::string();
    task_.reset();
    if (!error.empty()) {
        engine::Log::Error(engine::Str(owner_, ": ", fileName_,
                                       " cannot be kept aside, so it is not replaced in this run: ", error));
        state_ = State::Blocked;
        return false;
    }
    state_ = State::None;
    if (!keptAs.empty()) {
        keptAs_ = keptAs;
        engine::Log::Warning(engine::Str(owner_, ": the damaged ", fileName_, " was kept as ", keptAs));
    }
    return true;
}

} // namespace KTool::IoFile
