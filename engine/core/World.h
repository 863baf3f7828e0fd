#pragma once
// Owns the scenes and runs the frame: input, fixed steps, Update, routines, LateUpdate, draw, destruction.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {

/// A piece of the engine that takes part in the frame (input, physics, drawing, audio).
class System {
public:
    virtual ~System() = default;
    /// Before anything else in the frame: read input, pump platform events.
    virtual void BeginFrame() {}
    /// One fixed step, after every FixedUpdate of that step.
    virtual void FixedStep() {}
    /// After LateUpdate: draw the frame.
    virtual void Render() {}
    /// After end-of-frame routines and destruction.
    virtual void EndFrame() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world the free functions (Instantiate, Destroy, Find...) act on.
    static World& Current();
    static World* TryCurrent() { return current_; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    /// A new, live object in the active scene (or under parent).
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    /// A new object that takes no lifecycle calls until Activate (loader and templates).
    GameObject* CreateDormant(const std::string& name, Scene* scene);
    /// Brings a dormant tree to life: Awake/OnEnable for every active part of it.
    void Activate(GameObject* root);

    /// Deep copy of an object tree; references inside the tree point inside the copy.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Vec3 position, Transform* parent = nullptr);
    /// Copies without waking the copy (for building templates from templates).
    GameObject* CloneDormant(const GameObject* original, Scene* scene);

    /// Destroys at the end of the frame (or after delay seconds of scaled time).
    void Destroy(Object* object, float delay = 0.0f);
    /// Destroys now; for dormant trees and tests.
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);

    /// Moves a dormant object (and subtree) into another scene.
    void MoveToScene(GameObject* object, Scene* scene);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    /// First active object with this name, in either scene.
    GameObject* Find(const std::string& name) const;

    void AddSystem(System* system);
    void RemoveSystem(System* system);
    /// The world's own instance of a system type, created and added on first use.
    template <typename T>
    T& Subsystem() {
        for (auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        AddSystem(owned.get());
        ownedSystems_.push_back(std::move(owned));
        return ref;
    }
    template <typename T>
    T* FindSubsystem() const {
        for (auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// Runs one whole frame of the given real length.
    void Frame(float unscaledDeltaTime);

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    RoutineHandle StartRoutineState(Component* owner, std::coroutine_handle<Routine::promise_type> h);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutines(const Component* owner);
    size_t RunningRoutineCount() const;

    /// Hooks called on application focus/pause changes (forwarded to every component).
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

    /// Callbacks run after the frame (scene loader, requests); each runs once.
    void RunAtEndOfFrame(std::function<void()> fn) { endOfFrameCalls_.push_back(std::move(fn)); }
    /// Callbacks run at the start of every frame until they return false.
    void AddFramePoller(std::function<bool()> fn) { pollers_.push_back(std::move(fn)); }

private:
    friend class GameObject;
    friend class Component;
    enum class RoutinePhase { AfterUpdate, EndOfFrame };

    void OnComponentAwake(Component* c);
    void OnComponentEnabled(Component* c);
    void RunPendingStarts();
    void RunRoutines(RoutinePhase phase);
    void Resume(RoutineState& state);
    void FinishRoutine(RoutineState& state);
    void FlushDestroyed();
    void DestroyTreeNow(GameObject* g);
    void DestroyComponentNow(Component* c);
    void Kill(GameObject* g, std::vector<GameObject*>& out);
    Scene* SceneOf(const GameObject* g) const;
    std::unique_ptr<GameObject> TakeFromScene(GameObject* g);
    void CompactBehaviours();
    void ForgetBehaviour(Component* c);
    GameObject* CloneTree(const GameObject* original, Scene* scene, Transform* parent);
    template <typename Fn>
    void ForEachObject(bool includeInactive, Fn&& fn) const;

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<System*> systems_;
    std::vector<std::unique_ptr<System>> ownedSystems_;
    std::vector<Component*> behaviours_;
    // The behaviours whose type has its own FixedUpdate, Update or LateUpdate, in the same order: the
    // frame's passes look at no other.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    bool behavioursHoles_ = false;
    std::vector<Component*> startQueue_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    // Some routine finished since the list was last swept.
    bool routinesFinished_ = false;
    std::vector<Object*> destroyQueue_;
    struct DelayedDestroy {
        std::shared_ptr<ObjectLife> life;
        float at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::function<void()>> endOfFrameCalls_;
    std::vector<std::function<bool()>> pollers_;
};

template <typename Fn>
void World::ForEachObject(bool includeInactive, Fn&& fn) const {
    for (const Scene* s : {active_.get(), persistent_.get()})
        for (auto& g : s->objects_)
            if (!g->IsDestroying() && (includeInactive || g->activeInHierarchy()))
                if (!fn(g.get())) return;
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(includeInactive, [&](GameObject* g) {
        // The remembered lookup passes over objects without one at no cast per component.
        if (!g->GetComponent<T>()) return true;
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && (includeInactive || c->enabled())) {
                found = t;
                return false;
            }
        return true;
    });
    return found;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(includeInactive, [&](GameObject* g) {
        if (!g->GetComponent<T>()) return true;
        for (auto& c : g->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && (includeInactive || c->enabled())) out.push_back(t);
        return true;
    });
    return out;
}

// Free functions in the usual engine style, acting on the current world.
inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline GameObject* Instantiate(const GameObject* original, Vec3 position, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, parent);
}
/// Instantiates the object a component sits on and returns the copy's matching component.
template <typename T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    const GameObject* src = original->gameObject();
    GameObject* copy = World::Current().Instantiate(src, parent);
    auto mine = src->template GetComponents<T>();
    auto theirs = copy->template GetComponents<T>();
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (mine[i] == original) return theirs[i];
    return copy->template GetComponent<T>();
}
inline void Destroy(Object* object, float delay = 0.0f) {
    if (object) World::Current().Destroy(object, delay);
}
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
inline GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr) {
    return World::Current().CreateGameObject(name, parent);
}
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

} // namespace engine
