/*
 * Turns a JSON file into a ResultReadFile off the main thread. StartRead packs the full path and
 * the requester's state through Begin, TaskRun unpacks them on a pool thread, and Read sorts the
 * outcome into failure, success, or success with damage, a difference DamagedFile::Check relies
 * on.
 */
#include "tool/iofile/ReadFile.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "tool/Format.h"

namespace KTool::IoFile {

ENGINE_REGISTER_COMPONENT(ReadFile, engine::Component);

void ReadFile::Reflect(engine::TypeBuilder<ReadFile>& t) { t.Field("path", &ReadFile::path); }

void ReadFile::StartRead(Callback onComplete, std::any state) {
    StartRead(path, std::move(onComplete), std::move(state));
}

void ReadFile::StartRead(const std::string& filePath, Callback onComplete, std::any state) {
    // The state is copied into StateData and also given to Begin, which needs it for answers made
    // without a worker result, such as busy or canceled.
    Begin([&] { return StateData{FullPath(filePath), state}; }, std::move(onComplete), state);
}

ResultReadFile ReadFile::TaskRun(const std::any& state) {
    // The pointer form of any_cast yields null on a wrong type instead of throwing.
    const StateData* data = std::any_cast<StateData>(&state);
    if (!data) return ResultReadFile(_error_state_wrong, {});
    return Read(*data);
}

ResultReadFile ReadFile::Read(const StateData& data) {
    try {
        if (!engine::Files::Exists(data.fullPath)) return ResultReadFile(_error_file_not_found, data.state);
        std::string text, error;
        if (!engine::Files::ReadText(data.fullPath, text, &error)) return ResultReadFile(error, data.state);
        // A blank file is an empty dictionary without damage, whereas "[1]" parses but is reported
        // as damaged below.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos)
            return ResultReadFile::Success(engine::Json::object(), data.state);
        std::string why;
        std::optional<engine::Json> parsed = engine::ParseJson(text, &why);
        if (!parsed) return ResultReadFile::Damaged("not JSON: " + why, data.state);
        if (!parsed->is_object())
            return ResultReadFile::Damaged(
                engine::Str("the top level is ", parsed->type_name(), ", not an object"), data.state);
        return ResultReadFile::Success(std::move(*parsed), data.state);
    } catch (const std::exception& e) {
        return ResultReadFile(e.what(), data.state);
    }
}

} // namespace KTool::IoFile
