/*
 * Keeps a scene object's component list and carries activation changes down its subtree. The
 * constructor puts the Transform in first, and later components arrive through Attach, which
 * clears the remembered lookups and wakes the component at once when the object is already active
 * in a World. SetActive records the object's own flag, and UpdateActivation combines it with the
 * parent's state, runs the callbacks and recurses into the children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go before the object so their handles die first; a dying component asking for another
    // must not be answered with one already gone.
    while (components_.size() > 1) {
        // The Transform at index 0 outlasts this loop, so transform_ stays usable while the other
        // components die.
        ForgetLookups();
        components_.pop_back();
    }
    ForgetLookups();
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const ComponentType* type) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->type_ = type ? type : ComponentRegistry::Get().Find(typeid(*c));
    components_.push_back(std::move(component));
    ForgetLookups();
    if (transform_->watchedForLayout()) LayoutEpoch::Bump();
    if (activeInHierarchy_ && World::TryCurrent()) {
        World& w = World::Current();
        w.OnComponentAwake(c);
        // Checked again because the awake call may have disabled the component or deactivated the
        // object.
        if (c->enabled_ && activeInHierarchy_) w.OnComponentEnabled(c);
    }
    return c;
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (!type.create) {
        Log::Error("cannot add abstract component type " + type.name);
        return nullptr;
    }
    return Attach(type.create(), &type);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (transform_->watchedForLayout()) LayoutEpoch::Bump();
    // Until activation is released only the flag is stored, and no callback runs.
    if (pendingActivation_) return;
    Transform* p = transform_->parent();
    // A root counts as having an active parent, so its own flag alone decides.
    UpdateActivation(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActivation(bool parentActive) {
    if (pendingActivation_ || IsDestroying()) return;
    bool now = parentActive && activeSelf_;
    World* w = World::TryCurrent();
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Index loops: callbacks may add components to this object.
        for (size_t i = 0; i < components_.size() && w; ++i) {
            Component* c = components_[i].get();
            if (!c->IsBehaviour()) continue;
            if (now) {
                w->OnComponentAwake(c);
                if (c->enabled_ && activeInHierarchy_ && !c->enabledCalled_) w->OnComponentEnabled(c);
            } else if (c->enabledCalled_) {
                // Cleared before OnDisable, so a nested activation change already sees the
                // component as disabled.
                c->enabledCalled_ = false;
                w->StopRoutines(c);
                c->OnDisable();
            }
        }
    }
    // Children see the latest state; a callback above may have changed it again.
    auto kids = transform_->children();
    for (Transform* child : kids) child->gameObject()->UpdateActivation(activeInHierarchy_);
}

} // namespace engine
