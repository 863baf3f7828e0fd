#pragma once
// Where the application keeps the player's files ($XDG_DATA_HOME/<name>, or a folder given on the command
// line) and where an installed copy finds its packaged data.
#include <string>

namespace engine {

class Paths {
public:
    /// Names the folders below: the player's $XDG_DATA_HOME/<name> and the installed share/<name>.
    static void SetApplicationName(const std::string& name);
    static const std::string& ApplicationName();
    /// The folder holding the running executable (with a trailing '/'), or empty when unknown.
    static std::string ExecutableDir();
    /// share/<name> beside the executable's bin/ folder when it holds marker (e.g. "scenes"); else empty.
    static std::string InstalledDataDir(const std::string& marker);
    /// The persistent data directory (created on first use).
    static const std::string& DataDir();
    /// Overrides the data directory (--data-dir, tests).
    static void SetDataDir(const std::string& dir);
    /// A file inside the data directory.
    static std::string DataFile(const std::string& name);
};

} // namespace engine
