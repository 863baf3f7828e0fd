#pragma once
// Reads a JSON file of the data directory on a worker thread; the callback runs on the main thread.
#include <any>
#include <string>

#include "engine/core/Registry.h"
#include "tool/iofile/FileJob.h"
#include "tool/iofile/Result.h"

namespace KTool::IoFile {

class ReadFile : public FileJob<ReadFile, ResultReadFile> {
public:
    ENGINE_REFLECT(ReadFile);

    /// What the worker gets: nothing of the component itself.
    struct StateData {
        std::string fullPath;
        std::any state;
    };

    static constexpr const char* _name = "ReadFile";
    static constexpr const char* _error_busy = "ReadFile is runing";
    static constexpr const char* _error_writing_canceled = "Reading file canceled";
    static constexpr const char* _error_writing_exception = "Reading file exception: {0}";
    static constexpr const char* _error_state_wrong = "State null or not ReadFile.StateData type";
    static constexpr const char* _error_file_not_found = "File not found";
    static constexpr const char* _error_inactive = "ReadFile is inactive";
    static constexpr const char* _fullpath_format = "{0}/{1}";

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
};

} // namespace KTool::IoFile
