#include "engine/core/AssetFile.h"

#include <SDL.h>

#ifndef __ANDROID__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {
namespace {

// SDL on a desktop happily "opens" a folder; only regular files count as assets there.
bool IsFolder(const std::string& path) {
#ifdef __ANDROID__
    (void)path;
    return false;
#else
    // The system's stat, as the library's folder test would call it, without parsing a path first.
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
#endif
}

} // namespace

bool AssetFile::Exists(const std::string& path) {
    if (path.empty()) return false;
#ifdef __ANDROID__
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
#else
    // Resolving a resource asks this of every candidate; a stat and an access check answer it without
    // opening the file (Read opens it once, later).
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    return ::access(path.c_str(), R_OK) == 0;
#endif
}

bool AssetFile::Read(const std::string& path, std::string& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    if (path.empty()) return fail("no file named");
    if (IsFolder(path)) return fail("is a folder");
#ifndef __ANDROID__
    // The desktop reads with the system's calls: SDL's stdio stream asks its size by seeking to the end
    // and back, which costs more than reading a small file. Same answers and messages as SDL's stream.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SDL_SetError("Couldn't open %s", path.c_str());
        return fail(std::string("cannot open (") + SDL_GetError() + ")");
    }
    struct stat info;
    std::string bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (static_cast<std::size_t>(info.st_size) > maxBytes) {
            ::close(fd);
            return fail("larger than " + std::to_string(maxBytes) + " bytes");
        }
        bytes.resize(static_cast<std::size_t>(info.st_size));
    }
    // A file of known size is read to its size; anything else (or a file that grew) in pieces to its end.
    std::size_t got = 0;
    const bool sized = !bytes.empty();
    for (;;) {
        if (got == bytes.size()) {
            if (sized) break;
            bytes.resize(got + 16384);
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
        if (got > maxBytes) {
            ::close(fd);
            return fail("larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    ::close(fd);
    if (sized && got != bytes.size()) return fail("cannot read");
    bytes.resize(got);
    out = std::move(bytes);
    return true;
#else
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return fail(std::string("cannot open (") + SDL_GetError() + ")");
    const Sint64 size = SDL_RWsize(rw);
    if (size > static_cast<Sint64>(maxBytes)) {
        SDL_RWclose(rw);
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string bytes;
    if (size >= 0) {
        bytes.resize(static_cast<size_t>(size));
        size_t got = size > 0 ? SDL_RWread(rw, bytes.data(), 1, bytes.size()) : 0;
        bytes.resize(got);
        if (got != static_cast<size_t>(size)) {
            SDL_RWclose(rw);
            return fail("cannot read");
        }
    } else {
        // A stream that does not know its size: read in pieces.
        char chunk[16384];
        size_t got;
        while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) {
            bytes.append(chunk, got);
            if (bytes.size() > maxBytes) {
                SDL_RWclose(rw);
                return fail("larger than " + std::to_string(maxBytes) + " bytes");
            }
        }
    }
    SDL_RWclose(rw);
    out = std::move(bytes);
    return true;
#endif
}

} // namespace engine
