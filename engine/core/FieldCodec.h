#pragma once
// How each kind of authored field is read from JSON and copied when an object is instantiated.
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RegistryTypes.h"

namespace engine {

class GameObject;
class Component;
class LoadContext;
class CloneMap;
template <typename T>
class TypeBuilder;

/// Declares the member names of an enumeration for data files, next to the enum:
/// ENGINE_ENUM_NAMES(GameState, {"Run", GameState::Run}, {"Pause", GameState::Pause})
#define ENGINE_ENUM_NAMES(E, ...)                                                                            \
    inline std::span<const std::pair<const char*, E>> EngineEnumEntries(E*) {                                \
        static const std::pair<const char*, E> entries[] = {__VA_ARGS__};                                    \
        return entries;                                                                                      \
    }

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EngineEnumEntries(static_cast<E*>(nullptr));
};

/// Name of an enum member, or its number when it has none.
template <NamedEnum E>
std::string EnumName(E value) {
    for (auto& [n, v] : EngineEnumEntries(static_cast<E*>(nullptr)))
        if (v == value) return n;
    return std::to_string(static_cast<long long>(value));
}

namespace detail {
[[noreturn]] void FailType(const LoadContext& ctx, const char* expected, const Json& value);
GameObject* ResolveReference(const Json& value, LoadContext& ctx);
Component* FindComponentOf(GameObject* g, bool (*matches)(Component*));
Vec2 ReadVec2(const Json& v, const LoadContext& ctx);
Vec3 ReadVec3(const Json& v, const LoadContext& ctx);
Color ReadColor(const Json& v, const LoadContext& ctx);
[[noreturn]] void FailMessage(const LoadContext& ctx, const std::string& message);
/// A number that fits a float (finite, within its range); refused with the field's path otherwise.
float ReadFloat(const Json& v, const LoadContext& ctx);
double ReadDouble(const Json& v, const LoadContext& ctx);
/// A whole number within [lo, hi] (an integral float such as 3.0 counts); refused otherwise.
long long ReadInteger(const Json& v, const LoadContext& ctx, long double lo, long double hi);
void ReadStruct(const Json& v, void* target, const struct TypeInfo& info, LoadContext& ctx);
void CopyStruct(const void* source, void* target, const struct TypeInfo& info, const CloneMap& map);
void LoadResourceField(const Json& v, LoadContext& ctx, const std::type_info& type,
                       std::shared_ptr<void>& out);
} // namespace detail

template <typename T, typename Enable = void>
struct FieldCodec;

template <typename T>
struct PlainCopy {
    static void Copy(const T& s, T& d, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void Read(const Json& v, bool& out, LoadContext& ctx) {
        if (!v.is_boolean()) detail::FailType(ctx, "a boolean", v);
        out = v.get<bool>();
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    static void Read(const Json& v, T& out, LoadContext& ctx) {
        if (std::is_unsigned_v<T> && sizeof(T) >= sizeof(long long)) {
            if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<long long>() == 0))
                detail::FailType(ctx, "a whole number from 0", v);
            out = v.get<T>();
            return;
        }
        out = static_cast<T>(detail::ReadInteger(v, ctx,
                                                 static_cast<long double>(std::numeric_limits<T>::min()),
                                                 static_cast<long double>(std::numeric_limits<T>::max())));
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : PlainCopy<T> {
    static void Read(const Json& v, T& out, LoadContext& ctx) {
        if constexpr (sizeof(T) <= sizeof(float))
            out = detail::ReadFloat(v, ctx);
        else
            out = static_cast<T>(detail::ReadDouble(v, ctx));
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void Read(const Json& v, std::string& out, LoadContext& ctx) {
        if (!v.is_string()) detail::FailType(ctx, "a string", v);
        out = v.get<std::string>();
    }
};

template <NamedEnum E>
struct FieldCodec<E> : PlainCopy<E> {
    static void Read(const Json& v, E& out, LoadContext& ctx) {
        if (v.is_number_integer()) {
            // Only a member's number: code switching on the value never meets one it does not know.
            for (auto& [n, e] : EngineEnumEntries(static_cast<E*>(nullptr)))
                if (v.is_number_unsigned()
                        ? v.get<unsigned long long>() == static_cast<unsigned long long>(e) &&
                              static_cast<long long>(e) >= 0
                        : v.get<long long>() == static_cast<long long>(e)) {
                    out = e;
                    return;
                }
            detail::FailMessage(ctx, "no member has the number " + v.dump());
        }
        if (v.is_string()) {
            for (auto& [n, e] : EngineEnumEntries(static_cast<E*>(nullptr)))
                if (v.get<std::string>() == n) {
                    out = e;
                    return;
                }
            std::string names;
            for (auto& [n, e] : EngineEnumEntries(static_cast<E*>(nullptr)))
                names += std::string(names.empty() ? "" : ", ") + n;
            detail::FailMessage(ctx, "unknown member \"" + v.get<std::string>() + "\" (expected one of " +
                                         names + ")");
        }
        detail::FailType(ctx, "an enum member name", v);
    }
};

template <>
struct FieldCodec<Vec2> : PlainCopy<Vec2> {
    static void Read(const Json& v, Vec2& out, LoadContext& ctx) { out = detail::ReadVec2(v, ctx); }
};
template <>
struct FieldCodec<Vec3> : PlainCopy<Vec3> {
    static void Read(const Json& v, Vec3& out, LoadContext& ctx) { out = detail::ReadVec3(v, ctx); }
};
template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static void Read(const Json& v, Color& out, LoadContext& ctx) { out = detail::ReadColor(v, ctx); }
};

/// References to objects and components inside the same file, written "#Name" or "#Parent/Child".
template <typename T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& v, Ref<T>& out, LoadContext& ctx);
    static void Copy(const Ref<T>& s, Ref<T>& d, const CloneMap& map) { d = map.Remap(s.get()); }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& v, std::vector<T>& out, LoadContext& ctx);
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneMap& map) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], map);
    }
};

/// Resources by path ("sprites/House"): loaded through Resources when the data is read.
template <typename T>
struct FieldCodec<std::shared_ptr<T>> : PlainCopy<std::shared_ptr<T>> {
    static void Read(const Json& v, std::shared_ptr<T>& out, LoadContext& ctx) {
        std::shared_ptr<void> loaded;
        detail::LoadResourceField(v, ctx, typeid(T), loaded);
        out = std::static_pointer_cast<T>(loaded);
    }
};

/// Plain records with their own Reflect(TypeBuilder<T>&), written as JSON objects.
// clang-format 14 breaks requires-expressions inside template arguments.
// clang-format off
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && requires(TypeBuilder<T>& b) { T::Reflect(b); }>> {
    // clang-format on
    static const TypeInfo& Info();
    static void Read(const Json& v, T& out, LoadContext& ctx) { detail::ReadStruct(v, &out, Info(), ctx); }
    static void Copy(const T& s, T& d, const CloneMap& map) { detail::CopyStruct(&s, &d, Info(), map); }
};

} // namespace engine

// Template definitions that need the type builder.
#include "engine/core/Registry.h"
