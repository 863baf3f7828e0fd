#pragma once
// File-system helpers for the player's files: existence, folders, UTF-8 text, atomic replacement.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    /// Largest file ReadText accepts; save files are a few kilobytes, anything this big is not ours.
    static constexpr std::size_t maxTextBytes = 16u * 1024u * 1024u;

    /// True when a regular file (or a link to one) exists at path.
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    /// Creates the directory and any missing parents; true when it exists afterwards.
    static bool CreateDirectories(const std::string& path, std::string* error = nullptr);
    /// Reads a whole text file as UTF-8. A UTF-8 byte-order mark is dropped; UTF-16 text with a
    /// byte-order mark is converted.
    static bool ReadText(const std::string& path, std::string& text, std::string* error = nullptr);
    /// Replaces path with text so that readers only ever see the old or the new whole file: the text
    /// goes to a temporary file in the same directory, is flushed to the disk, then renamed over path.
    /// On failure the previous file is untouched and the temporary file is removed.
    static bool WriteAtomic(const std::string& path, std::string_view text, std::string* error = nullptr);
    /// Renames a file (replacing the target); used to keep a file aside before it is replaced.
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
    static bool Remove(const std::string& path, std::string* error = nullptr);

    /// Moves a damaged file out of the way without ever replacing another file: the first free name of
    /// "<path>.<tag>", "<path>.<tag>-2", "<path>.<tag>-3", ... keptAs receives the name used.
    static bool KeepAside(const std::string& path, const std::string& tag, std::string* keptAs,
                          std::string* error = nullptr);
    /// True for the names WriteAtomic gives its temporaries (".<target>.tmp-XXXXXX").
    static bool IsAtomicTemporary(const std::string& fileName);
    /// Removes temporaries of WriteAtomic that a killed process left in dir (not below it), when they are
    /// older than minAgeSeconds, so a save still under way in another process is never cut short.
    /// Returns how many were removed.
    /// Age after which a temporary counts as left behind: far beyond the longest save.
    static constexpr double staleTemporaryAge = 60.0;
    static int RemoveStaleTemporaries(const std::string& dir, double minAgeSeconds);
};

} // namespace engine
