#pragma once
// Component and struct types with their authored fields, declared once next to each class.
#include "engine/core/FieldCodec.h"
#include "engine/core/RegistryTypes.h"

namespace engine {

class Collider2D;
struct Collision2D;

template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// An authored field read from JSON and copied on instantiate (it may be declared in a base class).
    // clang-format off
    template <typename M, typename Owner>
        requires std::is_base_of_v<Owner, T>
    TypeBuilder& Field(const char* name, M Owner::*member) {
        // clang-format on
        FieldInfo f;
        f.name = name;
        f.read = [member](void* target, const Json& value, LoadContext& ctx) {
            FieldCodec<M>::Read(value, static_cast<T*>(target)->*member, ctx);
        };
        f.copy = [member](const void* source, void* target, const CloneMap& map) {
            FieldCodec<M>::Copy(static_cast<const T*>(source)->*member, static_cast<T*>(target)->*member,
                                map);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    /// A method that authored events ("onClick") may call by name; takes no argument or one of
    /// int, float, bool, std::string (the event's own value, as a dropdown's index).
    template <typename... A>
    TypeBuilder& Method(const char* name, void (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "event methods take at most one argument");
        MethodInfo m;
        m.name = name;
        m.invoke = [method](void* target, const EventArg& arg) {
            T* self = static_cast<T*>(target);
            if constexpr (sizeof...(A) == 0) {
                (self->*method)();
            } else {
                (self->*method)(arg.As<std::decay_t<A>...>());
            }
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

private:
    TypeInfo& info_;
};

template <typename T>
concept Reflectable = requires(TypeBuilder<T>& b) {
    T::Reflect(b);
};

/// Registers a component type from a static initialiser.
template <typename T, typename Base>
struct ComponentTypeRegistrar {
    explicit ComponentTypeRegistrar(const char* name) {
        static_assert(std::is_base_of_v<Base, T>, "the registered base must be a base class of the type");
        static ComponentType type;
        type.name = name;
        type.typeId = typeid(T);
        if constexpr (!std::is_same_v<Base, Component>) {
            // Found once it is there; a copy or a load asks it of every component.
            type.base = []() -> const TypeInfo* {
                static const TypeInfo* found = nullptr;
                if (!found) found = ComponentRegistry::Get().Find(typeid(Base));
                return found;
            };
        }
        // &T::Update names Component's own unless T or a base between overrides it.
        using Step = void (Component::*)();
        type.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), Step>;
        type.hasUpdate = !std::is_same_v<decltype(&T::Update), Step>;
        type.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), Step>;
        using Trigger = void (Component::*)(Collider2D*);
        using Collision = void (Component::*)(const Collision2D&);
        type.hasTriggerEnter = !std::is_same_v<decltype(&T::OnTriggerEnter2D), Trigger>;
        type.hasTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay2D), Trigger>;
        type.hasTriggerExit = !std::is_same_v<decltype(&T::OnTriggerExit2D), Trigger>;
        type.hasCollisionEnter = !std::is_same_v<decltype(&T::OnCollisionEnter2D), Collision>;
        type.hasCollisionExit = !std::is_same_v<decltype(&T::OnCollisionExit2D), Collision>;
        // Every caller hands in a component whose own type record has this one in its chain, so it is a T
        // and the cast needs no look at its dynamic type.
        type.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        type.fromConstComponent = [](const Component* c) -> const void* { return static_cast<const T*>(c); };
        if constexpr (!std::is_abstract_v<T>) {
            type.create = [] {
                std::unique_ptr<Component> c = std::make_unique<T>();
                return c;
            };
        }
        if constexpr (Reflectable<T>) {
            TypeBuilder<T> builder(type);
            T::Reflect(builder);
        }
        ComponentRegistry::Get().Add(&type);
    }
};

} // namespace engine

/// Declares the authored fields of a class: define `void Type::Reflect(engine::TypeBuilder<Type>& t)`.
#define ENGINE_REFLECT(Type) static void Reflect(::engine::TypeBuilder<Type>& t)

/// Registers a component type under its class name; Base is its registered base class (or engine::Component).
#define ENGINE_REGISTER_COMPONENT(Type, Base)                                                                \
    static const ::engine::ComponentTypeRegistrar<Type, Base> engineRegistrar_##Type(#Type)

#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
void FieldCodec<Ref<T>>::Read(const Json& v, Ref<T>& out, LoadContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string() || v.get<std::string>().empty() || v.get<std::string>()[0] != '#')
        detail::FailType(ctx, "a reference \"#Name\" or null", v);
    Ref<T>* target = &out;
    Json copy = v;
    ctx.Defer([target, copy, &ctx] {
        GameObject* g = detail::ResolveReference(copy, ctx);
        if constexpr (std::is_same_v<T, GameObject>) {
            target->Reset(g);
        } else {
            T* c = g->GetComponent<T>();
            if (!c) {
                // Appended piece by piece: "\"" + name + ... trips GCC 12's false -Wrestrict in Release.
                std::string message(1, '"');
                message += copy.get<std::string>();
                message += "\" has no component of the referenced type";
                detail::FailMessage(ctx, message);
            }
            target->Reset(c);
        }
    });
}

template <typename T>
void FieldCodec<std::vector<T>>::Read(const Json& v, std::vector<T>& out, LoadContext& ctx) {
    if (!v.is_array()) detail::FailType(ctx, "an array", v);
    // Sized once up front: deferred reference fixes keep pointers into the elements.
    out.clear();
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.PushIndex(i);
        FieldCodec<T>::Read(v[i], out[i], ctx);
        ctx.PopPath();
    }
}

// clang-format 14 breaks requires-expressions inside template arguments.
// clang-format off
template <typename T>
const TypeInfo& FieldCodec<T, std::enable_if_t<std::is_class_v<T> && requires(TypeBuilder<T>& b) { T::Reflect(b); }>>::Info() {
    // clang-format on
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = typeid(T).name();
        TypeBuilder<T> builder(i);
        T::Reflect(builder);
        return i;
    }();
    return info;
}

} // namespace engine
