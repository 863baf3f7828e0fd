/*
 * Saves a JSON tree to a file off the main thread. StartWrite moves the tree into a StateData
 * through Begin, TaskRun unpacks it on a pool thread, and Write prepares the directory, serialises
 * the tree and replaces the file, turning its failures into results that carry the requester's
 * state.
 */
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

void WriteFile::Reflect(engine::TypeBuilder<WriteFile>& t) { t.Field("path", &WriteFile::path); }

void WriteFile::StartWrite(engine::Json dicData, Callback onComplete, std::any state) {
    StartWrite(path, std::move(dicData), std::move(onComplete), std::move(state));
}

void WriteFile::StartWrite(const std::string& filePath, engine::Json dicData, Callback onComplete,
                           std::any state) {
    // Capturing by reference works because Begin calls the lambda before it returns, and only
    // after the busy and active checks, so a refused request never moves the tree out.
    Begin(
        [&] {
            return StateData{FullPath(filePath), std::move(dicData), state};
        },
        std::move(onComplete), state);
}

ResultWriteFile WriteFile::TaskRun(const std::any& state) {
    const StateData* data = std::any_cast<StateData>(&state);
    if (!data) return ResultWriteFile(_error_state_wrong, {});
    return Write(*data);
}

ResultWriteFile WriteFile::Write(const StateData& data) {
    try {
        std::string error;
        // Taken from the full path, so a name such as "saves/a.json" has its subdirectory
        // included.
        std::string dir = std::filesystem::path(data.fullPath).parent_path().string();
        if (!engine::Files::CreateDirectories(dir, &error)) return ResultWriteFile(error, data.state);
        // Serialised before the file is touched: a tree that cannot be written changes nothing on disk.
        std::string text = data.dicData.dump();
        if (!engine::Files::WriteAtomic(data.fullPath, text, &error))
            return ResultWriteFile(error, data.state);
        // This constructor leaves the error empty, which IsComplete reads as success.
        return ResultWriteFile(data.state);
    } catch (const std::exception& e) {
        return ResultWriteFile(e.what(), data.state);
    }
}

} // namespace KTool::IoFile
