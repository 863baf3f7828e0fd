#pragma once
// Reads packaged asset files through SDL's RWops, so the same code reads a folder on the desktop and the
// assets inside an Android package.
#include <cstddef>
#include <string>

namespace engine {

class AssetFile {
public:
    /// Largest asset read whole; our biggest (music) is a few megabytes.
    static constexpr std::size_t maxBytes = 256u * 1024u * 1024u;

    /// True when the file can be opened for reading.
    static bool Exists(const std::string& path);
    /// Reads the whole file; false (with a reason) when it cannot be opened, read or is too big.
    static bool Read(const std::string& path, std::string& out, std::string* error = nullptr);
};

} // namespace engine
