#pragma once
// A scene object: a name, a layer, an active flag, a Transform and a list of components.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
struct ComponentType;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <typename T>
    T* AddComponent();
    /// Adds a component of a registered type by its registration.
    Component* AddComponent(const ComponentType& type);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Moves on with every change of any object's component list, so what is worked out from a list can
    /// be kept until then.
    static uint64_t ComponentsRevision() { return componentsRevision_; }
    /// Hierarchy shortcuts (the Transform holds the hierarchy).
    size_t childCount() const;
    GameObject* child(size_t index) const;
    GameObject* parentObject() const;

private:
    friend class World;
    friend class Scene;
    friend class Transform;
    GameObject(std::string name, Scene* scene);

    Component* Attach(std::unique_ptr<Component> component, const ComponentType* type);
    /// Re-evaluates activeInHierarchy for this subtree and runs Awake/OnEnable/OnDisable as it changes.
    void UpdateActivation(bool parentActive);
    template <typename T, typename Fn>
    void VisitChildren(bool includeInactive, Fn&& fn) const;
    /// Every change of the component list goes through here, so remembered lookups stay true.
    void ForgetLookups() const {
        lookups_ = {};
        ++componentsRevision_;
    }

    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    /// Built but not yet brought to life (a template, or a tree the loader is still wiring).
    bool pendingActivation_ = true;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // The last few GetComponent answers (a dynamic_cast over every component is the dearest part of a
    // layout pass, which asks the same questions of every object every frame).
    struct Lookup {
        const std::type_info* type = nullptr;
        void* found = nullptr;
    };
    mutable std::array<Lookup, 8> lookups_{};
    mutable unsigned char nextLookup_ = 0;
    static inline uint64_t componentsRevision_ = 1;
};

} // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <typename T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(Attach(std::make_unique<T>(), nullptr));
}

template <typename T>
T* GameObject::GetComponent() const {
    const std::type_info* key = &typeid(T);
    for (const Lookup& l : lookups_)
        if (l.type == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : components_)
        if ((found = dynamic_cast<T*>(c.get()))) break;
    lookups_[nextLookup_] = {key, found};
    nextLookup_ = static_cast<unsigned char>((nextLookup_ + 1) % lookups_.size());
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T, typename Fn>
void GameObject::VisitChildren(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_ && !pendingActivation_) return;
    if (!fn(this)) return;
    for (size_t i = 0, n = childCount(); i < n; ++i) child(i)->template VisitChildren<T>(includeInactive, fn);
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitChildren<T>(includeInactive, [&](const GameObject* g) {
        if (found) return false;
        found = g->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    VisitChildren<T>(includeInactive, [&](const GameObject* g) {
        for (T* t : g->GetComponents<T>()) out.push_back(t);
        return true;
    });
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parentObject())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
}

} // namespace engine

#include "engine/core/Transform.h"
