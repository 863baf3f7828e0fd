#pragma once
// The non-template half of the type registry: errors, load contexts, field and type records.
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class Component;
class GameObject;
class Object;

/// The value an authored event passes to its method.
struct EventArg {
    enum class Kind { None, Int, Float, Bool, String } kind = Kind::None;
    long long i = 0;
    double f = 0;
    bool b = false;
    std::string s;
    template <typename T>
    T As() const {
        if constexpr (std::is_same_v<T, bool>)
            return kind == Kind::Bool ? b : (i != 0 || f != 0);
        else if constexpr (std::is_integral_v<T>)
            return static_cast<T>(kind == Kind::Float ? static_cast<long long>(f) : i);
        else if constexpr (std::is_floating_point_v<T>)
            return static_cast<T>(kind == Kind::Int ? static_cast<double>(i) : f);
        else
            return s;
    }
};

/// Raised while loading data; carries the file and JSON path. Never leaves the loader.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Maps objects of an original tree to their copies while instantiating.
class CloneMap {
public:
    void Add(const Object* from, Object* to) {
        pairs_.emplace_back(from, to);
        sorted_ = false;
    }
    /// The copy of an object inside the cloned tree, or the object itself when it lies outside.
    template <typename T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        Object* to = Find(static_cast<const Object*>(original));
        return to ? dynamic_cast<T*>(to) : original;
    }

private:
    // A sorted list rather than a hash map: a copy adds every pair before it looks any up, and a list
    // costs one allocation where the map took one a pair.
    Object* Find(const Object* from) const {
        if (!sorted_) {
            // Stable, so a pair added again for the same original wins as it did in the map.
            std::stable_sort(pairs_.begin(), pairs_.end(),
                             [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
            sorted_ = true;
        }
        auto it = std::upper_bound(pairs_.begin(), pairs_.end(), from, [](const Object* key, const auto& p) {
            return std::less<>()(key, p.first);
        });
        if (it == pairs_.begin() || (it - 1)->first != from) return nullptr;
        return (it - 1)->second;
    }

    mutable std::vector<std::pair<const Object*, Object*>> pairs_;
    mutable bool sorted_ = true;
};

/// What field readers need from the loader: errors with a path, references, deferred work.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    [[noreturn]] void Fail(const std::string& message) const;
    void PushPath(const std::string& part) { path_.push_back(part); }
    /// Pushes an array element, shown as "[i]" in error paths.
    void PushIndex(size_t index);
    void PopPath() { path_.pop_back(); }
    std::string Path() const;
    const std::string& file() const { return file_; }
    void SetFile(std::string f) { file_ = std::move(f); }
    /// Resolves "#Name" or "#Parent/Child" inside the file being loaded; null when not found.
    virtual GameObject* ResolveObject(const std::string& reference) = 0;
    /// Work to run once every object of the file exists (reference resolution).
    void Defer(std::function<void()> fn);
    void RunDeferred();

private:
    std::string file_;
    std::vector<std::string> path_;
    struct Deferred {
        std::vector<std::string> path;
        std::function<void()> fn;
    };
    std::vector<Deferred> deferred_;
};

struct FieldInfo {
    std::string name;
    /// target is the object of the type that declared the field.
    std::function<void(void* target, const Json& value, LoadContext& ctx)> read;
    std::function<void(const void* source, void* target, const CloneMap& map)> copy;
};

/// A method that authored events may call; the argument is null, an int, a float, a bool or a string.
struct MethodInfo {
    std::string name;
    std::function<void(void* target, const struct EventArg& arg)> invoke;
};

struct TypeInfo {
    std::string name;
    std::vector<MethodInfo> methods;
    const MethodInfo* FindMethod(const std::string& method, const TypeInfo** owner) const;
    /// The registered base type, looked up lazily: static registration order is not known.
    std::function<const TypeInfo*()> base;
    std::vector<FieldInfo> fields;
    /// From a component of this type (or of one derived from it) to this type's part of it (components only).
    std::function<void*(Component*)> fromComponent;
    std::function<const void*(const Component*)> fromConstComponent;
    const FieldInfo* FindField(const std::string& field, const TypeInfo** owner) const;
};

struct ComponentType : TypeInfo {
    std::type_index typeId = typeid(void);
    std::function<std::unique_ptr<Component>()> create; // empty for abstract types
    /// False when the type keeps Component's empty one: the frame then passes it over.
    bool hasFixedUpdate = true, hasUpdate = true, hasLateUpdate = true;
    /// The same for the contact callbacks: enter, stay and exit of triggers, enter and exit of collisions.
    bool hasTriggerEnter = true, hasTriggerStay = true, hasTriggerExit = true;
    bool hasCollisionEnter = true, hasCollisionExit = true;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Get();
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    void Add(ComponentType* type);
    std::vector<std::string> Names() const;
    /// Copies every registered field of source into target along the type's base chain.
    static void CopyFields(const ComponentType& type, const Component& source, Component& target,
                           const CloneMap& map);

private:
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

} // namespace engine
