/*
 * Finds asset files under the root folders, reads and decodes them, and caches the results by type
 * and requested path. LoadUntyped does all of this before it returns. LoadAsyncUntyped normally
 * reads on a worker thread and leaves the decoding to Pump, which must be called for such a
 * request to finish. The mutex guards only the pending list; the cache, types and roots have no
 * lock, so loading, pumping and unloading belong on one thread. Failures are not cached, so a
 * later load tries again.
 */
#include "engine/core/Resources.h"

#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/platform/StartTrace.h"

namespace engine {
namespace {

struct TypeEntry {
    std::vector<std::string> extensions;
    Resources::Decoder decoder;
    Resources::Reader reader;
};

struct State {
    std::unordered_map<std::type_index, TypeEntry> types;
    std::vector<std::string> roots;
    // An ordered map, since the standard library has no hash for a pair.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::vector<std::shared_ptr<ResourceRequest>> pending;
    std::mutex mutex;
    bool inlineReads = false;
};

State& S() {
    // Created on first use, so static initialisers in other files can reach it in any order.
    static State state;
    return state;
}

// Until the application names its roots: the build tree's folders (ENGINE_ASSET_ROOTS, ':'-separated).
std::vector<std::string> DefaultRoots() {
    std::vector<std::string> roots;
#ifdef ENGINE_ASSET_ROOTS
    std::string list = ENGINE_ASSET_ROOTS;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        // Empty pieces are skipped: "a::b:" gives "a" and "b". After the last piece start becomes
        // size + 1, which ends the loop.
        if (end > start) roots.push_back(list.substr(start, end - start));
        start = end + 1;
    }
#endif
    return roots;
}

bool ReadWhole(const std::string& file, std::string& out) { return AssetFile::Read(file, out); }

bool ReadFor(const Resources::Reader& reader, const std::string& file, std::string& out) {
    return reader ? reader(file, out, nullptr) : ReadWhole(file, out);
}

// The start trace names the loads that take a while.
std::shared_ptr<void> Decode(const Resources::Decoder& decoder, const std::string& path,
                             const std::string& file, std::string bytes, std::string* error) {
    if (!StartTrace::enabled()) return decoder(path, file, std::move(bytes), error);
    const double started = StartTrace::Now();
    auto asset = decoder(path, file, std::move(bytes), error);
    // Loads under one millisecond go unmarked; adding 0.5 rounds to the nearest, so 2.6 shows as
    // 3.
    if (const double ms = StartTrace::Now() - started; ms >= 1.0)
        StartTrace::Mark(Str("loaded ", path, " in ", static_cast<int>(ms + 0.5), " ms"));
    return asset;
}

const ResourceTypeRegistrar textAssetType(typeid(TextAsset), {".txt", ".json", ".xml"},
                                          [](const std::string&, const std::string&, std::string bytes,
                                             std::string*) -> std::shared_ptr<void> {
                                              return std::make_shared<TextAsset>(std::move(bytes));
                                          });

} // namespace

void Resources::RegisterType(std::type_index type, std::vector<std::string> extensions, Decoder decoder,
                             Reader reader) {
    // Registering a type again replaces its extensions, decoder and reader; assets already cached
    // stay.
    S().types[type] = {std::move(extensions), std::move(decoder), std::move(reader)};
}

void Resources::SetRoots(std::vector<std::string> roots) { S().roots = std::move(roots); }

const std::vector<std::string>& Resources::Roots() {
    // An empty list counts as not set, so SetRoots with no entries brings the defaults back.
    if (S().roots.empty()) S().roots = DefaultRoots();
    return S().roots;
}

std::string Resources::JoinPath(const std::string& root, const std::string& path) {
    // A path starting with '/' is absolute and ignores the root. Otherwise "assets" and "assets/"
    // both join with "ui/a" to "assets/ui/a".
    if (root.empty() || (!path.empty() && path.front() == '/')) return path;
    std::string joined;
    joined.reserve(root.size() + 1 + path.size());
    joined = root;
    if (joined.back() != '/') joined += '/';
    joined += path;
    return joined;
}

// Only the last path part counts: "v1.2/hero" has no extension, nor has ".config", whose dot comes
// first, but "hero.png" has one.
bool Resources::HasExtension(std::string_view path) {
    const size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name == "." || name == "..") return false;
    const size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot != 0;
}

std::string Resources::Resolve(std::type_index type, const std::string& path) {
    auto it = S().types.find(type);
    if (it == S().types.end()) return {};
    // Root order outranks extension order: a match in the first root wins even if a later root
    // holds the exact name. "hero.v2" is tried as it stands and then with each extension appended,
    // so it can still find "hero.v2.txt".
    for (const auto& root : Roots()) {
        // A path may name its extension; otherwise try the type's own.
        std::string direct = JoinPath(root, path);
        if (HasExtension(direct) && AssetFile::Exists(direct)) return direct;
        for (const auto& ext : it->second.extensions) {
            std::string candidate = JoinPath(root, path + ext);
            if (AssetFile::Exists(candidate)) return candidate;
        }
    }
    return {};
}

std::shared_ptr<void> Resources::LoadUntyped(std::type_index type, const std::string& path,
                                             std::string* error) {
    // The key holds the path as requested, not the file found, so "hero" and "hero.txt" are cached
    // as two assets even when both lead to the same file.
    auto key = std::make_pair(type, path);
    if (auto it = S().cache.find(key); it != S().cache.end()) return it->second;
    auto typeIt = S().types.find(type);
    if (typeIt == S().types.end()) {
        if (error) *error = "no loader for the resource type of \"" + path + "\"";
        return nullptr;
    }
    std::string file = Resolve(type, path);
    if (file.empty()) {
        if (error) *error = "missing resource \"" + path + "\"";
        return nullptr;
    }
    std::string bytes;
    if (!ReadFor(typeIt->second.reader, file, bytes)) {
        if (error) *error = "cannot read " + file;
        return nullptr;
    }
    std::string decodeError;
    auto asset = Decode(typeIt->second.decoder, path, file, std::move(bytes), &decodeError);
    if (!asset) {
        // The decoder's own message is preferred; the general one stands in when it left none.
        if (error) *error = decodeError.empty() ? "cannot decode " + file : decodeError;
        return nullptr;
    }
    S().cache[key] = asset;
    return asset;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsyncUntyped(std::type_index type, const std::string& path) {
    auto request = std::make_shared<ResourceRequest>();
    request->path_ = path;
    request->type_ = type;
    auto key = std::make_pair(type, path);
    // With inline reads on, even a cached asset takes the pending route, so its request finishes
    // in Pump and not at once.
    if (auto it = S().cache.find(key); it != S().cache.end() && !S().inlineReads) {
        request->asset_ = it->second;
        request->progress_ = 1.0f;
        request->read_ = true;
        request->done_ = true;
        return request;
    }
    // An empty result is no error yet: the read is skipped and Pump reports the missing resource.
    request->fullPath_ = Resolve(type, path);
    {
        std::lock_guard lock(S().mutex);
        S().pending.push_back(request);
    }
    // The file is read on a worker; decoding happens on the main thread in Pump.
    const auto typeIt = S().types.find(type);
    // The closure holds its own share of the request and a copy of the reader, so the detached
    // thread touches neither the type table nor anything the caller may drop.
    auto read = [request, reader = typeIt == S().types.end() ? Resources::Reader{} : typeIt->second.reader] {
        if (!request->fullPath_.empty() && !ReadFor(reader, request->fullPath_, request->bytes_))
            request->error_ = "cannot read " + request->fullPath_;
        request->progress_ = 0.5f;
        // Set last, because Pump takes it as the sign that bytes_ and error_ are complete.
        request->read_ = true;
    };
    if (S().inlineReads)
        read();
    else
        std::thread(read).detach();
    return request;
}

void Resources::Pump() {
    std::vector<std::shared_ptr<ResourceRequest>> ready;
    {
        std::lock_guard lock(S().mutex);
        auto& pending = S().pending;
        for (auto it = pending.begin(); it != pending.end();) {
            if ((*it)->read_) {
                ready.push_back(*it);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Decoding runs after the lock is released: a decoder that starts another asynchronous load
    // would otherwise lock the same mutex twice.
    for (auto& r : ready) {
        if (r->fullPath_.empty()) {
            r->error_ = "missing resource \"" + r->path_ + "\"";
        } else if (r->error_.empty()) {
            auto key = std::make_pair(r->type_, r->path_);
            // Another request or a direct load may have cached this asset since the request was
            // made; using that one keeps a single copy and drops the bytes just read.
            if (auto it = S().cache.find(key); it != S().cache.end()) {
                r->asset_ = it->second;
            } else {
                std::string decodeError;
                r->asset_ = Decode(S().types[r->type_].decoder, r->path_, r->fullPath_, std::move(r->bytes_),
                                   &decodeError);
                if (r->asset_)
                    S().cache[key] = r->asset_;
                else
                    r->error_ = decodeError.empty() ? "cannot decode " + r->fullPath_ : decodeError;
            }
        }
        if (!r->error_.empty()) Log::Error(r->error_);
        r->progress_ = 1.0f;
        // Set on failure as well, so done_ alone does not mean there is an asset.
        r->done_ = true;
    }
}

void Resources::SetInlineReads(bool on) { S().inlineReads = on; }

// Drops only the cache's shares: assets still held elsewhere live on, and the next load of the
// same path makes a second object.
void Resources::UnloadAll() { S().cache.clear(); }

void Resources::Unload(const std::string& path) {
    for (auto it = S().cache.begin(); it != S().cache.end();) {
        // Removes the entry of each type under this exact path string; pending requests are
        // untouched and may cache it again.
        if (it->first.second == path)
            it = S().cache.erase(it);
        else
            ++it;
    }
}

size_t Resources::PendingCount() {
    std::lock_guard lock(S().mutex);
    // Requests already read but not yet pumped are counted too.
    return S().pending.size();
}

// Waits for the reads only; decoding still needs a Pump afterwards. The list is checked before the
// clock, so a limit of zero gives one look, and the sleep happens outside the lock.
bool Resources::WaitForReads(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        bool unread = false;
        {
            std::lock_guard lock(S().mutex);
            for (const auto& r : S().pending)
                if (!r->read_) unread = true;
        }
        if (!unread) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace engine
