#pragma once
// A shared library opened (dlopen) at its first use instead of linked, with the table of the functions the
// game calls in it: a start pays for mapping only the libraries its run calls.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

/// Looks up a table's functions by name and remembers the first one the library lacks.
class LibrarySymbols {
public:
    explicit LibrarySymbols(void* library) : library_(library) {}
    template <typename Fn>
    void operator()(const char* name, Fn& fn) {
        fn = reinterpret_cast<Fn>(Find(name));
        if (!fn && missing_.empty()) missing_ = name;
    }
    const std::string& missing() const { return missing_; }

private:
    void* Find(const char* name) const;
    void* library_;
    std::string missing_;
};

namespace detail {
/// The library's handle, or null with "cannot open WHAT (FILE): reason".
void* OpenShared(const char* what, const std::string& file, std::string* error);
void CloseShared(void* library);
void LogLibraryError(const std::string& text);
} // namespace detail

/// Table holds function pointers, names its library in messages (`static constexpr const char* what`) and
/// binds them (`static void Bind(LibrarySymbols&, Table&)`). A library that wants setting up once before its
/// first use says so in `static void Opened(const Table&)`, which Get runs once, after a successful open.
template <typename Table>
class LazyLibrary {
public:
    explicit LazyLibrary(std::string file) : file_(std::move(file)) {}

    /// Opens file and binds the table; the library stays mapped once bound. Empty and the reason, which
    /// names the file, when it cannot.
    static std::optional<Table> Open(const std::string& file, std::string* error) {
        void* library = detail::OpenShared(Table::what, file, error);
        if (!library) return std::nullopt;
        Table table{};
        LibrarySymbols symbols(library);
        Table::Bind(symbols, table);
        if (!symbols.missing().empty()) {
            if (error)
                *error = std::string(Table::what) + " (" + file +
                         ") lacks a function the game needs: " + symbols.missing();
            detail::CloseShared(library);
            return std::nullopt;
        }
        return table;
    }

    /// The table, the library opened at the first call (from any thread) and kept; null when it cannot be
    /// opened, logged once as an error with the file and the reason.
    const Table* Get() {
        if (const Table* t = opened_.load(std::memory_order_acquire)) return t;
        std::lock_guard lock(mutex_);
        if (tried_) return opened_.load(std::memory_order_relaxed);
        tried_ = true;
        std::string why;
        std::optional<Table> table = Open(file_, &why);
        if (!table) {
            detail::LogLibraryError(why);
            failure_ = std::move(why);
            return nullptr;
        }
        if constexpr (requires { Table::Opened(*table); }) Table::Opened(*table);
        kept_ = *table;
        opened_.store(&kept_, std::memory_order_release);
        return &kept_;
    }
    /// Why the last Get found no library, naming the file (the open's reason or the function it lacks); empty
    /// before that and once open.
    std::string Failure() {
        std::lock_guard lock(mutex_);
        return failure_;
    }
    /// The table once the library has been opened, else null; never opens it.
    const Table* IfOpen() const { return opened_.load(std::memory_order_acquire); }
    /// The file the next Get opens (tests name a missing one); no effect once a library has been opened.
    void SetFile(std::string file) {
        std::lock_guard lock(mutex_);
        if (opened_.load(std::memory_order_relaxed)) return;
        file_ = std::move(file);
        tried_ = false;
        failure_.clear();
    }

private:
    std::mutex mutex_;
    std::string file_;
    bool tried_ = false;
    std::string failure_;
    // The bound table lives in the loader itself: nothing to free, and a loader that goes away (a test's)
    // leaves no allocation behind. Written once, before opened_ is published.
    Table kept_{};
    std::atomic<const Table*> opened_{nullptr};
};

} // namespace engine
