#pragma once
// Base of a component of which one instance lives for the whole run, kept across scene loads.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RegistryTypes.h"
#include "engine/core/World.h"

namespace KTool {

/// T derives from PersistentSingleton<T>. The registration is a weak handle, so it reads as none once
/// the instance is gone (a destroyed object or a torn-down world) instead of dangling.
template <typename T>
class PersistentSingleton : public engine::Component {
public:
    /// The registered instance; otherwise one found in the loaded scenes; otherwise a new object with a T.
    static T* Instance() {
        if (T* t = _instance.get()) return t;
        if (T* found = engine::FindObjectOfType<T>()) {
            Register(found);
            return found;
        }
        const engine::ComponentType* type = engine::ComponentRegistry::Get().Find(typeid(T));
        engine::GameObject* g =
            engine::CreateGameObject(type ? type->name : std::string("PersistentSingleton"));
        T* made = g->AddComponent<T>();
        // Its creation step has registered it unless it is inactive somehow.
        if (!_instance) Register(made);
        return _instance.get();
    }

    /// The registered instance or null; never creates one.
    static T* Registered() { return _instance.get(); }

    /// Creation step: the first instance registers itself and survives scene loads; a later one
    /// removes its own object. Derived classes call this first and stop when IsDuplicate().
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!_instance) {
            Register(self);
        } else if (_instance.get() != self) {
            duplicate_ = true;
            engine::Destroy(gameObject());
        }
    }

    void OnDestroy() override {
        if (_instance.get() == static_cast<T*>(this)) _instance.Reset();
    }

    /// True for an instance that found another registered and is removing itself.
    bool IsDuplicate() const { return duplicate_; }

private:
    static void Register(T* t) {
        _instance.Reset(t);
        engine::DontDestroyOnLoad(t->gameObject());
    }

    static inline engine::Ref<T> _instance;
    bool duplicate_ = false;
};

} // namespace KTool
