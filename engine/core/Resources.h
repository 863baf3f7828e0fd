#pragma once
// Packaged resources loaded by path ("Game/Normal/Chapter_1/Level_1"), at once or in the background.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// A background load: poll progress() each frame; asset() once isDone().
class ResourceRequest {
public:
    float progress() const { return progress_.load(); }
    bool isDone() const { return done_.load(); }
    template <typename T>
    std::shared_ptr<T> asset() const {
        return std::static_pointer_cast<T>(asset_);
    }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    friend class Resources;
    std::string path_;
    std::type_index type_ = typeid(void);
    std::string fullPath_;
    std::string bytes_;
    std::string error_;
    std::shared_ptr<void> asset_;
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> read_{false};
    std::atomic<bool> done_{false};
};

class Resources {
public:
    /// Turns the bytes of a file into a resource; returns null and sets error on failure.
    using Decoder = std::function<std::shared_ptr<void>(const std::string& path, const std::string& fullPath,
                                                        std::string bytes, std::string* error)>;
    /// Reads what a decoder needs of a file (by default all of it); false with a reason when it cannot.
    using Reader = std::function<bool(const std::string& fullPath, std::string& bytes, std::string* error)>;
    static void RegisterType(std::type_index type, std::vector<std::string> extensions, Decoder decoder,
                             Reader reader = {});

    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path, std::string* error = nullptr) {
        return std::static_pointer_cast<T>(LoadUntyped(typeid(T), path, error));
    }
    static std::shared_ptr<void> LoadUntyped(std::type_index type, const std::string& path,
                                             std::string* error);

    template <typename T>
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
        return LoadAsyncUntyped(typeid(T), path);
    }
    static std::shared_ptr<ResourceRequest> LoadAsyncUntyped(std::type_index type, const std::string& path);

    /// Folders searched in order: the packaged assets first, then generated ones (sounds).
    static void SetRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& Roots();
    /// The file a resource path maps to for this type, or empty when none exists.
    static std::string Resolve(std::type_index type, const std::string& path);
    /// root/path as std::filesystem's operator/ joins them (an absolute path stands alone), and whether
    /// a path's file name has an extension, as path::has_extension says; without building paths.
    static std::string JoinPath(const std::string& root, const std::string& path);
    static bool HasExtension(std::string_view path);
    /// Finishes background loads whose files have been read (main thread, once a frame).
    static void Pump();
    /// Reads asynchronous requests at once on the caller's thread; each still completes in the next Pump,
    /// cached or not, so the frame a request finishes in never depends on timing.
    static void SetInlineReads(bool on);
    /// Forgets every cached resource (a test, a language reload).
    static void UnloadAll();
    static void Unload(const std::string& path);
    static size_t PendingCount();
    /// Blocks until every pending file has been read, or the limit has passed; true when none is left unread.
    static bool WaitForReads(std::chrono::milliseconds limit);
};

/// Registers a resource type from a static initialiser.
struct ResourceTypeRegistrar {
    ResourceTypeRegistrar(std::type_index type, std::vector<std::string> extensions,
                          Resources::Decoder decoder, Resources::Reader reader = {}) {
        Resources::RegisterType(type, std::move(extensions), std::move(decoder), std::move(reader));
    }
};

/// Any text file (.txt, .json, .xml).
class TextAsset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

} // namespace engine
