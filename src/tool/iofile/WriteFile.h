#pragma once
// Writes a JSON file of the data directory on a worker thread; the callback runs on the main thread.
#include <any>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "tool/iofile/FileJob.h"
#include "tool/iofile/Result.h"

namespace KTool::IoFile {

/// The file is replaced atomically: the new text goes to a temporary file in the same directory, is
/// flushed to the disk and renamed over the old file. A failed or interrupted write leaves the previous
/// file whole.
class WriteFile : public FileJob<WriteFile, ResultWriteFile> {
public:
    ENGINE_REFLECT(WriteFile);

    struct StateData {
        std::string fullPath;
        engine::Json dicData;
        std::any state;
    };

    static constexpr const char* _name = "WriteFile";
    static constexpr const char* _error_busy = "WriteFile is runing";
    static constexpr const char* _error_writing_canceled = "Writing file canceled";
    static constexpr const char* _error_writing_exception = "Writing file exception: {0}";
    static constexpr const char* _error_state_wrong = "State is null or not WriteFile.StateData type";
    static constexpr const char* _error_inactive = "WriteFile is inactive";
    static constexpr const char* _fullpath_format = "{0}/{1}";

    /// Writes this component's own file.
    void StartWrite(engine::Json dicData, Callback onComplete, std::any state = {});
    /// Writes dicData as JSON to a file of the data directory. The tree belongs to the write from here
    /// on. onComplete (may be empty) is called exactly once, on the main thread: at once when the writer
    /// is busy or cannot start, otherwise after the write has ended.
    void StartWrite(const std::string& path, engine::Json dicData, Callback onComplete, std::any state = {});

    static ResultWriteFile TaskRun(const std::any& state);
    /// Worker: creates the directory when missing, then replaces the file atomically.
    static ResultWriteFile Write(const StateData& data);
};

} // namespace KTool::IoFile
