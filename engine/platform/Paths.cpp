/*
 * Works out where the player's files and the installed data live, from the environment, the
 * executable's location and the application name. The data directory is settled once and then
 * kept, so the name must be set before the first DataDir or DataFile call to affect it.
 */
#include "engine/platform/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& Dir() {
    static std::string dir;
    return dir;
}

std::string& Name() {
    static std::string name = "app";
    return name;
}

std::string DefaultDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + Name();
    // An XDG_DATA_HOME that is unset or empty falls through to here, and HOME likewise to a folder
    // under the working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + Name();
    return "./" + Name() + "-data";
}

void Ensure(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the data directory " + dir + ": " + ec.message());
}

} // namespace

const std::string& Paths::DataDir() {
    if (Dir().empty()) {
        Dir() = DefaultDir();
        Ensure(Dir());
    }
    return Dir();
}

void Paths::SetApplicationName(const std::string& name) {
    if (!name.empty()) Name() = name;
}

const std::string& Paths::ApplicationName() { return Name(); }

std::string Paths::ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string dir = base;
    // SDL hands over ownership of the string, so it is copied and then freed.
    SDL_free(base);
    return dir;
}

std::string Paths::InstalledDataDir(const std::string& marker) {
    const std::string exe = ExecutableDir();
    if (exe.empty()) return {};
    std::error_code ec;
    // An executable in /opt/game/bin/ looks in /opt/game/share/<name>; weakly_canonical removes
    // the ".." from the result.
    const std::filesystem::path share = std::filesystem::path(exe) / ".." / "share" / Name();
    if (!std::filesystem::is_directory(share / marker, ec)) return {};
    return std::filesystem::weakly_canonical(share, ec).string();
}

void Paths::SetDataDir(const std::string& dir) {
    Dir() = dir;
    Ensure(dir);
}

std::string Paths::DataFile(const std::string& name) {
    return (std::filesystem::path(DataDir()) / name).string();
}

} // namespace engine
