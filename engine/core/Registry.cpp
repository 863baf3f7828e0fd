/*
 * Looks up component types, fields and methods by name, turns JSON values into field values and
 * copies fields between components. While reading, the LoadContext keeps the path of the value in
 * hand, so that a failure at any depth throws a LoadError naming the place. References wait in a
 * deferred list until RunDeferred, when the objects they name exist. The void pointers handed to
 * field readers and copiers must point to the class that declared the field.
 */
#include "engine/core/Registry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

void LoadContext::Fail(const std::string& message) const {
    std::string where = file_.empty() ? std::string("<data>") : file_;
    std::string path = Path();
    // With file "a.json" and path parts "objects", "[2]" and "speed", the text starts "a.json at
    // objects[2].speed: ".
    throw LoadError(where + (path.empty() ? "" : " at " + path) + ": " + message);
}

std::string LoadContext::Path() const {
    std::string out;
    for (auto& p : path_) {
        // An index part attaches directly to the name before it; other parts after the first get a
        // dot.
        if (!out.empty() && p[0] != '[') out += '.';
        out += p;
    }
    return out;
}

void LoadContext::PushIndex(size_t index) {
    // Built by appending: GCC 12 reports a false -Wrestrict on "[" + std::to_string(i) + "]" when optimising.
    std::string part(1, '[');
    part += std::to_string(index);
    part += ']';
    path_.push_back(std::move(part));
}

// The current path is copied along, since by the time fn runs the reader has long moved on and an
// error must still name the place of the value.
void LoadContext::Defer(std::function<void()> fn) { deferred_.push_back({path_, std::move(fn)}); }

void LoadContext::RunDeferred() {
    // Each piece runs at the path it was deferred at, which it no longer needs afterwards: moved, not
    // copied. Deferred work may defer more (references inside nested records).
    std::vector<std::string> saved = std::move(path_);
    // Indexed, with the size read anew each round, because fn may append to deferred_ and
    // reallocate it. For the same reason fn is moved to a local before it is called.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        path_ = std::move(deferred_[i].path);
        auto fn = std::move(deferred_[i].fn);
        fn();
    }
    path_ = std::move(saved);
    deferred_.clear();
}

const FieldInfo* TypeInfo::FindField(const std::string& field, const TypeInfo** owner) const {
    // Walks from the type itself towards its bases, so a derived field hides a base field of the
    // same name. owner is written only on a hit. A base that is not registered ends the walk.
    for (const TypeInfo* t = this; t; t = t->base ? t->base() : nullptr) {
        for (auto& f : t->fields)
            if (f.name == field) {
                if (owner) *owner = t;
                return &f;
            }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base ? t->base() : nullptr) {
        for (auto& m : t->methods)
            if (m.name == method) {
                // The caller needs the owner to convert the component with that type's
                // fromComponent: invoke casts its void pointer straight to the declaring class.
                if (owner) *owner = t;
                return &m;
            }
    }
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
    // Created on the first call, so registrars running as static initialisers can add types in
    // whatever order their files are initialised.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void ComponentRegistry::Add(ComponentType* type) {
    if (byName_.count(type->name)) Log::Error("component type registered twice: " + type->name);
    // The later type replaces the earlier one under a repeated name. Only the pointer is kept, so
    // the record must live as long as the registry; registrars pass a static one.
    byName_[type->name] = type;
    byType_[type->typeId] = type;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : byName_) out.push_back(n);
    // The hash map has no stable order; sorting makes the list the same on each call.
    std::sort(out.begin(), out.end());
    return out;
}

void ComponentRegistry::CopyFields(const ComponentType& type, const Component& source, Component& target,
                                   const CloneMap& map) {
    for (const TypeInfo* t = &type; t; t = t->base ? t->base() : nullptr) {
        // Both pointers are converted anew at each level, because copy casts them to the class
        // that declared the field, and a base part may lie at another offset than the whole
        // object.
        const void* s = t->fromConstComponent(&source);
        void* d = t->fromComponent(&target);
        if (!s || !d) continue;
        for (auto& f : t->fields) f.copy(s, d, map);
    }
}

namespace detail {

void FailMessage(const LoadContext& ctx, const std::string& message) { ctx.Fail(message); }

void FailType(const LoadContext& ctx, const char* expected, const Json& value) {
    // With the replace handler, invalid UTF-8 in the value cannot make dump throw an error of its
    // own in place of the LoadError.
    std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    ctx.Fail(std::string("expected ") + expected + ", found " + value.type_name() + " " + shown);
}

GameObject* ResolveReference(const Json& value, LoadContext& ctx) {
    const std::string ref = value.get<std::string>();
    // The leading '#' is cut off: "#Parent/Child" is looked up as "Parent/Child".
    GameObject* g = ctx.ResolveObject(ref.substr(1));
    if (!g) ctx.Fail("dangling reference \"" + ref + "\": no such object in this file");
    return g;
}

double ReadDouble(const Json& v, const LoadContext& ctx) {
    if (!v.is_number()) FailType(ctx, "a number", v);
    double d = v.get<double>();
    if (!std::isfinite(d)) ctx.Fail("the number " + v.dump() + " is out of range");
    return d;
}

float ReadFloat(const Json& v, const LoadContext& ctx) {
    double d = ReadDouble(v, ctx);
    // Checked while still a double, as narrowing a value beyond the float range is undefined. 1e39
    // fails here, while 1e-60 passes and becomes 0.
    if (std::fabs(d) > std::numeric_limits<float>::max())
        ctx.Fail("the number " + v.dump() + " is out of range for a float");
    return static_cast<float>(d);
}

long long ReadInteger(const Json& v, const LoadContext& ctx, long double lo, long double hi) {
    auto outOfRange = [&] {
        ctx.Fail("the number " + v.dump() + " is out of range (" +
                 std::to_string(static_cast<long long>(lo)) + " to " +
                 std::to_string(static_cast<unsigned long long>(hi)) + ")");
    };
    if (v.is_number_unsigned()) {
        if (static_cast<long double>(v.get<unsigned long long>()) > hi) outOfRange();
        // A value above the long long maximum comes back as a negative number with the same bits;
        // converting it to a 64-bit unsigned type restores it.
        return static_cast<long long>(v.get<unsigned long long>());
    }
    if (v.is_number_integer()) {
        long long n = v.get<long long>();
        if (static_cast<long double>(n) < lo || static_cast<long double>(n) > hi) outOfRange();
        return n;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Whole numbers written as floats count as integers: 3.0 reads as 3, while 3.5 falls
        // through to the type error.
        if (std::isfinite(d) && d == std::floor(d)) {
            if (static_cast<long double>(d) < lo || static_cast<long double>(d) > hi) outOfRange();
            return static_cast<long long>(d);
        }
    }
    FailType(ctx, "an integer", v);
}

static float Number(const Json& v, const LoadContext& ctx) { return ReadFloat(v, ctx); }

Vec2 ReadVec2(const Json& v, const LoadContext& ctx) {
    if (v.is_array() && v.size() == 2) return {Number(v[0], ctx), Number(v[1], ctx)};
    if (v.is_object() && v.contains("x") && v.contains("y"))
        return {Number(v["x"], ctx), Number(v["y"], ctx)};
    FailType(ctx, "a vector [x, y]", v);
}

Vec3 ReadVec3(const Json& v, const LoadContext& ctx) {
    if (v.is_array() && (v.size() == 2 || v.size() == 3))
        return {Number(v[0], ctx), Number(v[1], ctx), v.size() == 3 ? Number(v[2], ctx) : 0.0f};
    if (v.is_object() && v.contains("x") && v.contains("y"))
        return {Number(v["x"], ctx), Number(v["y"], ctx), v.contains("z") ? Number(v["z"], ctx) : 0.0f};
    FailType(ctx, "a vector [x, y] or [x, y, z]", v);
}

Color ReadColor(const Json& v, const LoadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // All digits are checked before any is converted, because stoi would accept a partly valid
        // pair such as "1g" as 1.
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // "#FF8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, with alpha 1. Array
            // components are taken as they stand, without scaling or clamping.
            auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        return {Number(v[0], ctx), Number(v[1], ctx), Number(v[2], ctx),
                v.size() == 4 ? Number(v[3], ctx) : 1.0f};
    }
    FailType(ctx, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]", v);
}

void ReadStruct(const Json& v, void* target, const TypeInfo& info, LoadContext& ctx) {
    if (!v.is_object()) FailType(ctx, "an object", v);
    // Only keys present in the JSON are read, so the other fields keep the values they had.
    for (auto& [key, value] : v.items()) {
        const FieldInfo* f = info.FindField(key, nullptr);
        // Pushed before the check, so that the error path for an unknown field includes its key.
        ctx.PushPath(key);
        if (!f) ctx.Fail("unknown field \"" + key + "\"");
        f->read(target, value, ctx);
        ctx.PopPath();
    }
}

void CopyStruct(const void* source, void* target, const TypeInfo& info, const CloneMap& map) {
    // No base chain is walked: the records FieldCodec builds for structs never set a base.
    for (auto& f : info.fields) f.copy(source, target, map);
}

void LoadResourceField(const Json& v, LoadContext& ctx, const std::type_info& type,
                       std::shared_ptr<void>& out) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_string()) FailType(ctx, "a resource path or null", v);
    std::string error;
    // The asset comes through the resource cache, so fields of one type naming the same path share
    // one object.
    out = Resources::LoadUntyped(type, v.get<std::string>(), &error);
    if (!out) ctx.Fail(error);
}

} // namespace detail
} // namespace engine
