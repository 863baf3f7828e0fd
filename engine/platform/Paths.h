#pragma once
// Where the game keeps the player's files: $XDG_DATA_HOME/lifeline, or a folder given on the command line.
#include <string>

namespace engine {

class Paths {
public:
    /// The persistent data directory (created on first use).
    static const std::string& DataDir();
    /// Overrides the data directory (--data-dir, tests).
    static void SetDataDir(const std::string& dir);
    /// A file inside the data directory.
    static std::string DataFile(const std::string& name);
};

} // namespace engine
