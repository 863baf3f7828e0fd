/*
 * Keeps rasterised pictures as files in one folder, so that a later run can load pixels instead of
 * drawing them again. An entry is found by picture name and width, and it counts only if the
 * source hash, the header, the file size and the pixel checksum all agree; otherwise Load returns
 * null and the caller has to rasterise. Store writes entries that Load can check, and Trim deletes
 * the least recently used ones. An empty folder name, the state before SetDirectory, turns all
 * three off.
 */
#include "engine/render/RasterCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

// Bumped whenever the layout below or the way pictures are rasterised changes.
constexpr char magic[8] = {'L', 'L', 'R', 'A', 'S', 'T', '1', '\n'};
// Bounds both sides, so the largest entry holds 8192 * 8192 * 4 = 268435456 bytes of pixels.
constexpr int maxSide = 8192;

// Written to and read from disk as raw memory, in the machine's own byte order. The fields add up
// to 8 + 8 + 4 * 4 + 8 = 40 bytes without padding; changing them changes the file layout, so magic
// must change too.
struct Header {
    char magic[8];
    uint64_t sourceHash;
    uint32_t width, height;
    uint32_t format;
    uint32_t reserved;
    uint64_t pixelHash;
};
static_assert(sizeof(Header) == 40);

std::string& Dir() {
    static std::string dir;
    return dir;
}

std::atomic<int> hitCount{0}, writeCount{0};
bool warnedWrite = false;

// All four formats take 4 bytes a pixel, which the row and file size sums in Load and Store rely
// on.
bool KnownFormat(uint32_t f) {
    return f == SDL_PIXELFORMAT_ABGR8888 || f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGBA8888 ||
           f == SDL_PIXELFORMAT_BGRA8888;
}

// Multiplying carries bits only upwards; the shift brings the high ones back down, so that the
// next word meets a change anywhere in this one.
uint64_t Mix(uint64_t h, uint64_t word) {
    h ^= word;
    h *= 0x100000001B3ull;
    return h ^ (h >> 29);
}

void Reject(const std::string& path, const std::string& why) {
    Log::Warning("raster cache " + path + ": " + why + "; rasterising again");
}

} // namespace

// A new folder gets its own warning if writing fails there.
void RasterCache::SetDirectory(const std::string& dir) {
    Dir() = dir;
    warnedWrite = false;
}

const std::string& RasterCache::directory() { return Dir(); }

// XDG_CACHE_HOME goes before HOME, and a variable set to nothing counts as unset. HOME=/root with
// the application name demo gives /root/.cache/demo/raster. With neither set the result is empty,
// which as a directory means no cache.
std::string RasterCache::DefaultDirectory() {
    const std::string& app = Paths::ApplicationName();
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/" + app + "/raster";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/" + app + "/raster";
    return {};
}

uint64_t RasterCache::Checksum(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The size is part of the seed because the tail is padded with zeros: "a" and "a" followed by
    // a zero byte would otherwise give the same sum.
    uint64_t h = 0xCBF29CE484222325ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = Mix(h, w);
    }
    // The 0 to 7 bytes left over: 20 bytes make two whole words and a tail of 4.
    uint64_t tail = 0;
    std::memcpy(&tail, p + i, size - i);
    return Mix(h, tail);
}

// Mixes in the SDL_image version the program was compiled against, so building with another one
// makes the old entries stale even though the picture is the same.
uint64_t RasterCache::SourceHash(std::string_view source) {
    SDL_version v;
    SDL_IMAGE_VERSION(&v);
    const uint64_t rasteriser = static_cast<uint64_t>(v.major) << 16 | v.minor << 8 | v.patch;
    return Mix(Checksum(source.data(), source.size()), rasteriser);
}

std::string RasterCache::EntryPath(const std::string& name, int width) {
    // A readable name for people clearing the folder, and the name's hash so "a/b" and "a_b" differ.
    std::string safe;
    // Slashes become underscores, so an entry stays directly in the folder. The cut at 120 bytes
    // bounds the file name; the hash below still covers the whole name. "ui/star.svg" at width 64
    // becomes "ui_star.svg-", 16 hex digits, then "-64.raster".
    for (char c : name.substr(0, 120))
        safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') ? c : '_';
    char tag[40];
    std::snprintf(tag, sizeof tag, "-%016llx-%d.raster",
                  static_cast<unsigned long long>(Checksum(name.data(), name.size())), width);
    return Dir() + "/" + safe + tag;
}

SDL_Surface* RasterCache::Load(const std::string& name, uint64_t sourceHash, int width) {
    if (Dir().empty() || name.empty() || width <= 0 || width > maxSide) return nullptr;
    const std::string path = EntryPath(name, width);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr; // not made yet
    // Set only when every check below has passed. If SDL cannot create the surface, the result is
    // null without a warning.
    SDL_Surface* out = nullptr;
    Header h{};
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    // The order of the checks matters: each field is compared before a later step relies on it,
    // and the file size is matched before the surface is allocated. A 100x50 raster must be 40 +
    // 100 * 50 * 4 = 20040 bytes long.
    if (ec || std::fread(&h, sizeof h, 1, f) != 1) {
        Reject(path, "shorter than its header");
    } else if (std::memcmp(h.magic, magic, sizeof magic) != 0) {
        Reject(path, "not a raster of this version");
    } else if (h.sourceHash != sourceHash) {
        Reject(path, "made from another version of the picture");
    } else if (h.width != static_cast<uint32_t>(width) || h.height == 0 || h.height > maxSide ||
               !KnownFormat(h.format)) {
        Reject(path, "its header does not describe this raster");
    } else if (fileSize != sizeof h + static_cast<uint64_t>(h.width) * h.height * 4) {
        Reject(path, "its size does not match its header");
    } else if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width),
                                                               static_cast<int>(h.height), 32, h.format)) {
        const size_t row = static_cast<size_t>(h.width) * 4;
        bool read = true;
        // SDL may pad its rows, so pitch can exceed the packed row in the file; then each row is
        // read to its own place.
        if (static_cast<size_t>(s->pitch) == row) {
            read = std::fread(s->pixels, row * h.height, 1, f) == 1;
        } else {
            for (uint32_t y = 0; y < h.height && read; ++y)
                read = std::fread(static_cast<char*>(s->pixels) + y * static_cast<size_t>(s->pitch), row, 1,
                                  f) == 1;
        }
        // Taken over packed rows, as in Store; padding bytes would change the sum.
        uint64_t sum = 0;
        if (read) {
            if (static_cast<size_t>(s->pitch) == row) {
                sum = Checksum(s->pixels, row * h.height);
            } else {
                // Rows packed as they were written.
                std::string packed;
                packed.reserve(row * h.height);
                for (uint32_t y = 0; y < h.height; ++y)
                    packed.append(static_cast<const char*>(s->pixels) + y * static_cast<size_t>(s->pitch),
                                  row);
                sum = Checksum(packed.data(), packed.size());
            }
        }
        if (!read) {
            Reject(path, "cannot read its pixels");
            SDL_FreeSurface(s);
        } else if (sum != h.pixelHash) {
            Reject(path, "its pixels are damaged");
            SDL_FreeSurface(s);
        } else {
            out = s;
            ++hitCount;
            // Marked as used, so trimming the folder keeps what runs still read.
            std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
        }
    }
    std::fclose(f);
    return out;
}

bool RasterCache::Store(const std::string& name, uint64_t sourceHash, int width, SDL_Surface* surface) {
    if (Dir().empty() || name.empty() || !surface || surface->w != width || width > maxSide ||
        surface->h > maxSide || !KnownFormat(surface->format->format))
        return false;
    std::error_code ec;
    // An error here is not checked: without the folder, opening the temporary fails below and is
    // reported there.
    std::filesystem::create_directories(Dir(), ec);
    const std::string path = EntryPath(name, width);
    // Another run may write the same entry at once: each writes its own temporary and renames it.
    const std::string temp = path + ".tmp-" + std::to_string(getpid());
    const size_t row = static_cast<size_t>(surface->w) * 4;
    std::string pixels;
    pixels.reserve(row * surface->h);
    for (int y = 0; y < surface->h; ++y)
        pixels.append(static_cast<const char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                      row);
    Header h{};
    std::memcpy(h.magic, magic, sizeof magic);
    h.sourceHash = sourceHash;
    h.width = static_cast<uint32_t>(surface->w);
    h.height = static_cast<uint32_t>(surface->h);
    h.format = surface->format->format;
    h.pixelHash = Checksum(pixels.data(), pixels.size());
    FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(&h, sizeof h, 1, f) == 1 &&
              (pixels.empty() || std::fwrite(pixels.data(), pixels.size(), 1, f) == 1);
    // Buffered data may reach the disk only on closing, so a full disk can show up here after
    // every write has succeeded.
    if (f && std::fclose(f) != 0) ok = false;
    if (ok) {
        // The rename replaces an older entry in one step, so a reader finds the old file or the
        // complete new one, never half of it.
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        // A read-only or full disk: said once, the game draws on without keeping rasters.
        if (!warnedWrite) Log::Warning("cannot keep rasters in " + Dir() + "; rasterising at every start");
        warnedWrite = true;
        return false;
    }
    ++writeCount;
    return true;
}

// Returns the number of files removed, abandoned temporaries included. With a limit of 100 and
// entries of 60, 50 and 40 bytes, oldest first, the total of 150 drops to 90 after the first and
// the rest stay.
int RasterCache::Trim(uintmax_t maxBytes) {
    if (Dir().empty()) return 0;
    namespace fs = std::filesystem;
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        uintmax_t size;
    };
    std::vector<Entry> entries;
    uintmax_t total = 0;
    int removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    // increment resets ec, so an error on one file skips just that file, while an error in
    // stepping ends the walk.
    for (fs::directory_iterator it(Dir(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        const auto used = it->last_write_time(ec);
        if (ec) continue;
        if (name.find(".raster.tmp-") != std::string::npos) {
            // A write cut short by a killed run; one still under way is younger than a minute.
            if (now - used > std::chrono::minutes(1) && fs::remove(it->path(), ec)) ++removed;
            continue;
        }
        if (it->path().extension() != ".raster") continue;
        const uintmax_t size = it->file_size(ec);
        if (ec) continue;
        entries.push_back({it->path(), used, size});
        total += size;
    }
    if (total <= maxBytes) return removed;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= maxBytes) break;
        // Only a file really removed lowers the total; after a failure the loop goes on to the
        // next oldest.
        if (fs::remove(e.path, ec)) {
            total -= e.size;
            ++removed;
        }
    }
    return removed;
}

int RasterCache::hits() { return hitCount.load(); }
int RasterCache::writes() { return writeCount.load(); }

} // namespace engine
