#include "engine/platform/Paths.h"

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

std::string DefaultDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lifeline";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lifeline";
    return "./lifeline-data";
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

void Paths::SetDataDir(const std::string& dir) {
    Dir() = dir;
    Ensure(dir);
}

std::string Paths::DataFile(const std::string& name) { return (std::filesystem::path(DataDir()) / name).string(); }

} // namespace engine
