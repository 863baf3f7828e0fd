#pragma once
// Rasterised vector pictures kept on disk between runs, one file per picture and width, so a start
// copies pixels instead of rasterising every SVG again. An entry names the source it came from by hash
// and carries a checksum of its pixels: a damaged, cut-short or stale entry is never drawn, only replaced.
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

class RasterCache {
public:
    /// Where entries live; empty (the default) switches the cache off.
    static void SetDirectory(const std::string& dir);
    static const std::string& directory();
    /// The user's cache folder for rasters ($XDG_CACHE_HOME/<app>/raster or ~/.cache/<app>/raster).
    static std::string DefaultDirectory();

    /// A hash of a picture's source bytes and of the rasteriser that turns them into pixels.
    static uint64_t SourceHash(std::string_view source);
    /// A checksum of bytes (pixels), eight at a time.
    static uint64_t Checksum(const void* data, size_t size);

    /// The file holding the raster of the named picture at width.
    static std::string EntryPath(const std::string& name, int width);
    /// The raster of name at width made from the source with sourceHash, or null when there is none or
    /// the entry does not hold it (a damaged or stale entry is logged with its reason). Caller frees.
    static SDL_Surface* Load(const std::string& name, uint64_t sourceHash, int width);
    /// Keeps a raster for later runs; readers see the old entry or the whole new one, never a part.
    static bool Store(const std::string& name, uint64_t sourceHash, int width, SDL_Surface* surface);

    /// Removes the least recently used entries (and temporaries left by killed runs) until the folder
    /// holds at most maxBytes; returns how many files went.
    static int Trim(uintmax_t maxBytes);
    static constexpr uintmax_t defaultMaxBytes = 128u * 1024u * 1024u;

    /// Entries read and written since the start (tests, start-up traces).
    static int hits();
    static int writes();
};

} // namespace engine
