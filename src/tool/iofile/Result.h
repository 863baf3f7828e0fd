#pragma once
// The outcome of a file operation handed to its requester: an error text (empty on success) and the
// requester's own state.
#include <any>
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace KTool::IoFile {

class Result {
public:
    static constexpr const char* unknownError = "Unknown";

    /// A failure; an empty error text becomes "Unknown" so a failure never reads as a success.
    Result(std::string error, std::any state)
        : error(error.empty() ? unknownError : std::move(error)), state(std::move(state)) {}
    /// A success.
    explicit Result(std::any state = {}) : state(std::move(state)) {}
    virtual ~Result() = default;

    bool IsComplete() const { return error.empty(); }

    std::string error;
    /// Whatever the requester passed in, handed back untouched.
    std::any state;
};

class ResultReadFile : public Result {
public:
    ResultReadFile(std::string error, std::any state) : Result(std::move(error), std::move(state)) {}
    /// A success always carries a dictionary; anything but an object becomes an empty one.
    static ResultReadFile Success(engine::Json dictionary, std::any state) {
        ResultReadFile r(std::move(state));
        r.data = dictionary.is_object() ? std::move(dictionary) : engine::Json::object();
        return r;
    }

    /// A success with an empty dictionary because the file's text is no JSON object: why. The file
    /// then holds something the owner may want kept (see DamagedFile). Empty when the text was an
    /// object, and when the file held nothing but white space.
    static ResultReadFile Damaged(std::string why, std::any state) {
        ResultReadFile r = Success(engine::Json::object(), std::move(state));
        r.damage = std::move(why);
        return r;
    }

    /// The file's top-level object; none on failure.
    std::optional<engine::Json> data;
    std::string damage;

private:
    explicit ResultReadFile(std::any state) : Result(std::move(state)) {}
};

class ResultWriteFile : public Result {
public:
    using Result::Result;
};

} // namespace KTool::IoFile
