/*
 * Builds, copies, wakes, updates and frees the objects of a world, and drives its coroutines.
 * Objects start dormant, are linked into their tree and filled, and are then activated; behaviours
 * that awake are filed in per-hook lists and queued for Start. Frame walks those lists, resumes
 * waiting routines in two passes, and carries out queued destruction near its end. Hooks may
 * create or destroy objects while a list is being walked, so loops go by index and removals leave
 * null entries that are compacted later. Each scene owns its objects in one flat list, children
 * included.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/LayoutEpoch.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {

// The world that was current is remembered and put back by the destructor, so nested worlds must
// be destroyed in reverse order of creation.
World::World()
    : previous_(current_), active_(std::make_unique<Scene>("Untitled")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    current_ = this;
}

World::~World() {
    // Tear down without lifecycle calls into a half-destroyed world.
    for (auto& r : routines_)
        if (r->handle && !r->running) r->handle.destroy();
    routines_.clear();
    behaviours_.clear();
    fixedUpdaters_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    startQueue_.clear();
    // Objects go before systems: components may still talk to their system while they are freed.
    active_.reset();
    persistent_.reset();
    // The plain pointers are dropped first; owned systems are then freed newest first, so one
    // created later goes before those it may have been built on.
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();
    current_ = previous_;
}

World& World::Current() {
    // Constructing the fallback makes it current_, so later calls take the plain return below
    // until another world is created.
    if (!current_) {
        static World fallback;
        return fallback;
    }
    return *current_;
}

// --- objects ----------------------------------------------------------------

GameObject* World::CreateDormant(const std::string& name, Scene* scene) {
    auto g = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* raw = g.get();
    if (scene)
        scene->objects_.push_back(std::move(g));
    else
        (void)g.release(); // templates are owned by their Prefab
    return raw;
}

GameObject* World::CreateGameObject(const std::string& name, Transform* parent) {
    Scene* scene = parent && parent->gameObject()->scene() ? parent->gameObject()->scene() : active_.get();
    GameObject* g = CreateDormant(name, scene);
    // Parent first, wake second: Awake and OnEnable then already see the object's place in the
    // tree.
    if (parent) g->transform()->SetParent(parent, false);
    Activate(g);
    return g;
}

void World::Activate(GameObject* root) {
    // The whole subtree loses its pending mark before UpdateActivation is called on the root, so
    // no descendant is still marked dormant when activation begins.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->pendingActivation_ = false;
        for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
    }
    Transform* p = root->transform()->parent();
    // Reset to false so that the update starts from the inactive state; the parent's state, or
    // true when there is no parent, is passed in as the inherited one.
    root->activeInHierarchy_ = false;
    root->UpdateActivation(p ? p->gameObject()->activeInHierarchy() : true);
}

GameObject* World::CloneTree(const GameObject* original, Scene* scene, Transform* parent) {
    // Copy the objects first, then the fields, so references can be remapped into the copy.
    CloneMap map;
    // Each copied component beside its original, in copying order, for the field pass.
    std::vector<std::pair<const Component*, Component*>> components;
    std::vector<std::pair<const GameObject*, Transform*>> todo{{original, parent}};
    GameObject* rootCopy = nullptr;
    while (!todo.empty()) {
        auto [src, into] = todo.back();
        todo.pop_back();
        GameObject* dst = CreateDormant(src->name(), scene);
        if (!rootCopy) rootCopy = dst;
        dst->layer_ = src->layer_;
        dst->activeSelf_ = src->activeSelf_;
        Transform* st = src->transform();
        Transform* dt = dst->transform();
        if (into) {
            // The links are written directly instead of through SetParent, so a watched parent's
            // layout change has to be announced here.
            if (into->layoutWatched_) LayoutEpoch::Bump();
            dt->parent_ = into;
            into->children_.push_back(dt);
        }
        dt->localPosition_ = st->localPosition_;
        dt->localRotation_ = st->localRotation_;
        dt->localScale_ = st->localScale_;
        dt->MarkDirty();
        map.Add(src, dst);
        map.Add(st, dt);
        // Starts at 1 because slot 0 is not copied through the registry; the transform's values
        // were copied by hand above.
        for (size_t i = 1; i < src->components_.size(); ++i) {
            const Component* sc = src->components_[i].get();
            const ComponentType* type = sc->type_;
            // Without a registered factory the component is logged and left out, and the rest of
            // the tree is still copied.
            if (!type || !type->create) {
                Log::Error("cannot copy component " + std::string(typeid(*sc).name()) + " on " + src->name() +
                           ": its type is not registered");
                continue;
            }
            auto copy = type->create();
            // Set on the field directly: the copy has no owner and no copied fields yet, so
            // nothing should react to the change.
            copy->enabled_ = sc->enabled_;
            Component* dc = copy.get();
            copy->gameObject_ = dst;
            copy->type_ = type;
            dst->components_.push_back(std::move(copy));
            dst->ForgetLookups();
            map.Add(sc, dc);
            components.emplace_back(sc, dc);
        }
        // Children pushed in reverse so they are created in order: a child's whole subtree is copied
        // before its next sibling is taken, so each copy's children are appended in the original order.
        auto& kids = st->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.emplace_back((*it)->gameObject(), dt);
    }
    for (auto& [sc, dc] : components) ComponentRegistry::CopyFields(*sc->type_, *sc, *dc, map);
    return rootCopy;
}

GameObject* World::CloneDormant(const GameObject* original, Scene* scene) {
    return CloneTree(original, scene, nullptr);
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    Scene* scene = parent && parent->gameObject()->scene() ? parent->gameObject()->scene() : active_.get();
    // The copy stays dormant until Activate, so its Awake hooks find every child and copied field
    // in place.
    GameObject* copy = CloneTree(original, scene, parent);
    if (parent) copy->transform()->MarkDirty();
    Activate(copy);
    return copy;
}

GameObject* World::Instantiate(const GameObject* original, Vec3 position, Transform* parent) {
    if (!original) return nullptr;
    Scene* scene = parent && parent->gameObject()->scene() ? parent->gameObject()->scene() : active_.get();
    GameObject* copy = CloneTree(original, scene, parent);
    // Set before Activate so that Awake and OnEnable already see the final position.
    copy->transform()->SetPosition(position);
    Activate(copy);
    return copy;
}

Scene* World::SceneOf(const GameObject* g) const { return g->scene_; }

// Hands ownership to the caller, who frees the object by dropping the result. An object without a
// scene is wrapped as it is, which lets template trees use the same path; one missing from its
// scene's list gives null.
std::unique_ptr<GameObject> World::TakeFromScene(GameObject* g) {
    Scene* s = g->scene_;
    if (!s) return std::unique_ptr<GameObject>(g);
    auto& list = s->objects_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == g; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::MoveToScene(GameObject* object, Scene* scene) {
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // An object already in the target scene is left alone, but its children are still visited.
        // scene_ may change only after TakeFromScene, which reads it to find the list that owns
        // the object.
        if (g->scene_ != scene) {
            auto owned = TakeFromScene(g);
            g->scene_ = scene;
            if (owned) scene->objects_.push_back(std::move(owned));
        }
        for (Transform* c : g->transform()->children()) stack.push_back(c->gameObject());
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only whole trees can be kept: keep the root the object hangs from.
    GameObject* root = object->transform()->root()->gameObject();
    MoveToScene(root, persistent_.get());
}

void World::Destroy(Object* object, float delay) {
    if (!object || object->destroying_) return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error("a Transform cannot be destroyed; destroy its object");
        return;
    }
    if (delay > 0.0f) {
        // Holds the shared life record, not the object, which may be gone by then. With a delay of
        // 2 at time 10 the entry falls due at 12; until then the object is not marked as
        // destroying.
        delayedDestroys_.push_back({object->life(), Time::time() + delay});
        return;
    }
    // The mark makes repeated calls return early, so an object is queued only once.
    object->destroying_ = true;
    destroyQueue_.push_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* g = dynamic_cast<GameObject*>(object))
        DestroyTreeNow(g);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

// Marks the subtree and lists each parent before its children; DestroyTreeNow relies on that order
// when it frees from the back.
void World::Kill(GameObject* g, std::vector<GameObject*>& out) {
    g->destroying_ = true;
    out.push_back(g);
    for (Transform* c : g->transform()->children()) Kill(c->gameObject(), out);
}

// Works in passes over the whole tree: disable, destroy hooks, unlinking, and only then freeing.
// The hooks of one object can therefore still reach the other objects of the tree.
void World::DestroyTreeNow(GameObject* root) {
    std::vector<GameObject*> all;
    Kill(root, all);
    // Disable first, then destroy, so OnDestroy sees a quiet tree.
    for (GameObject* g : all) {
        for (auto& c : g->components_) {
            if (c->enabledCalled_) {
                // Cleared before the hook, so a nested call that checks the flag does not run
                // OnDisable twice.
                c->enabledCalled_ = false;
                StopRoutines(c.get());
                c->OnDisable();
            }
        }
        g->activeInHierarchy_ = false;
    }
    for (GameObject* g : all)
        for (auto& c : g->components_) {
            // Needed again: components that were not enabled skipped the first call, and an
            // OnDisable hook may have started a routine.
            StopRoutines(c.get());
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            if (c->behaviourIndex_ >= 0) {
                ForgetBehaviour(c.get());
                c->behaviourIndex_ = -1;
            }
        }
    // Entries are nulled, not erased, because RunPendingStarts may be walking this queue by index
    // when a Start hook destroys something.
    for (auto& s : startQueue_)
        if (s && s->gameObject_ && s->gameObject_->destroying_) s = nullptr;
    Transform* t = root->transform();
    // Only the root needs unlinking from a surviving parent; links inside the tree vanish with it.
    if (t->parent_) {
        if (t->parent_->layoutWatched_) LayoutEpoch::Bump();
        auto& s = t->parent_->children_;
        s.erase(std::find(s.begin(), s.end(), t));
        t->parent_ = nullptr;
    }
    // Children are owned by their scene list too; free them all.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* g = *it;
        // The children were freed in earlier turns of this backward loop, so these pointers must
        // go before the parent's own destructor runs.
        g->transform_->children_.clear();
        auto owned = TakeFromScene(g);
        owned.reset();
    }
}

void World::DestroyComponentNow(Component* c) {
    GameObject* g = c->gameObject_;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        StopRoutines(c);
        c->OnDisable();
    }
    StopRoutines(c);
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    if (c->behaviourIndex_ >= 0) ForgetBehaviour(c);
    // Nulled in place for the same reason as in DestroyTreeNow: the queue may be in use further up
    // the call stack.
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    auto& list = g->components_;
    // The list owns the component, so this frees it and c must not be used afterwards. Cached
    // lookups have to be dropped next, or they could still return it.
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    g->ForgetLookups();
    if (g->transform_->layoutWatched_) LayoutEpoch::Bump();
}

void World::FlushDestroyed() {
    // The index advances only when nothing was erased. Entries whose object has already died are
    // dropped; due ones join the normal queue and are handled below in the same call.
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!d.life->object) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
        } else if (Time::time() >= d.at) {
            Object* o = d.life->object;
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            Destroy(o);
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        // Life records are taken for the whole batch before anything is freed. With a parent and
        // its child both queued, destroying the parent frees the child too, and the child's record
        // then reads null instead of leaving a dangling pointer.
        std::vector<std::shared_ptr<ObjectLife>> batch;
        for (Object* o : destroyQueue_) batch.push_back(o->life());
        destroyQueue_.clear();
        for (auto& life : batch) {
            if (!life->object) continue; // went with an ancestor
            Object* o = life->object;
            if (auto* g = dynamic_cast<GameObject*>(o))
                DestroyTreeNow(g);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
}

GameObject* World::Find(const std::string& name) const {
    GameObject* found = nullptr;
    // Returning false ends the walk, so the first match wins; the active scene is searched before
    // the persistent one.
    ForEachObject(false, [&](GameObject* g) {
        if (g->name() == name) {
            found = g;
            return false;
        }
        return true;
    });
    return found;
}

// --- lifecycle ----------------------------------------------------------------

void World::OnComponentAwake(Component* c) {
    if (c->awoken_ || !c->IsBehaviour()) return;
    c->awoken_ = true;
    // The stored position lets ForgetBehaviour clear the entry without a search. All lists are
    // filled before Awake runs, so a component destroyed from its own Awake can be found in them.
    c->behaviourIndex_ = static_cast<long>(behaviours_.size());
    behaviours_.push_back(c);
    const ComponentType* type = c->type_;
    // A component without type information goes into all three lists, since its hooks are unknown.
    // ForgetBehaviour must test the same conditions, or a stale pointer would stay behind.
    if (!type || type->hasFixedUpdate) fixedUpdaters_.push_back(c);
    if (!type || type->hasUpdate) updaters_.push_back(c);
    if (!type || type->hasLateUpdate) lateUpdaters_.push_back(c);
    c->Awake();
}

void World::OnComponentEnabled(Component* c) {
    if (!c->awoken_ || c->enabledCalled_) return;
    c->enabledCalled_ = true;
    // Start runs once in a component's life, so disabling and enabling again queues it only if it
    // has not started. queuedForStart_ prevents a second entry while one is waiting.
    if (!c->started_ && !c->queuedForStart_) {
        c->queuedForStart_ = true;
        startQueue_.push_back(c);
    }
    c->OnEnable();
}

// The size is read again on each turn, so components queued by a Start hook are started in this
// same call.
void World::RunPendingStarts() {
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        if (!c->isActiveAndEnabled()) {
            c->queuedForStart_ = false; // queued again when next enabled
            continue;
        }
        c->queuedForStart_ = false;
        if (c->started_) continue;
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

// Clears entries without shifting the others, because a frame pass may be walking these lists by
// index. Requires a valid behaviourIndex_.
void World::ForgetBehaviour(Component* c) {
    behaviours_[static_cast<size_t>(c->behaviourIndex_)] = nullptr;
    behavioursHoles_ = true;
    const ComponentType* type = c->type_;
    // Searched from the back: what goes soonest is mostly what came last.
    auto forget = [c](std::vector<Component*>& list) {
        auto it = std::find(list.rbegin(), list.rend(), c);
        if (it != list.rend()) *it = nullptr;
    };
    if (!type || type->hasFixedUpdate) forget(fixedUpdaters_);
    if (!type || type->hasUpdate) forget(updaters_);
    if (!type || type->hasLateUpdate) forget(lateUpdaters_);
}

// Closes the gaps in place and keeps the order: A, null, B becomes A, B, and B's index goes from 2
// to 1. It moves entries, so it must not run while one of the lists is being walked.
void World::CompactBehaviours() {
    if (!behavioursHoles_) return;
    size_t out = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        if (!behaviours_[i]) continue;
        behaviours_[i]->behaviourIndex_ = static_cast<long>(out);
        behaviours_[out++] = behaviours_[i];
    }
    behaviours_.resize(out);
    for (auto* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_}) std::erase(*list, nullptr);
    behavioursHoles_ = false;
}

void World::AddSystem(System* system) { systems_.push_back(system); }
void World::RemoveSystem(System* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void World::Frame(float unscaledDeltaTime) {
    Time::BeginFrame(unscaledDeltaTime);
    // A poller that returns false is erased, and the index stays put because the next one has
    // moved into its slot.
    for (size_t i = 0; i < pollers_.size();) {
        if (!pollers_[i]())
            pollers_.erase(pollers_.begin() + static_cast<long>(i));
        else
            ++i;
    }
    Resources::Pump();
    for (System* s : systems_) s->BeginFrame();

    RunPendingStarts();
    while (Time::NextFixedStep()) {
        Time::SetInFixedStep(true);
        for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
            Component* c = fixedUpdaters_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        for (System* s : systems_) s->FixedStep();
        Time::SetInFixedStep(false);
        // Objects created during a step get their Start before the next step, and so can take part
        // in it.
        RunPendingStarts();
    }

    RunPendingStarts();
    // Index loops: components created during Update are appended and start next frame.
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    // Runs between the two passes, so LateUpdate sees what routines changed this frame.
    RunRoutines(RoutinePhase::AfterUpdate);
    for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
        Component* c = lateUpdaters_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    for (System* s : systems_) s->Render();
    RunRoutines(RoutinePhase::EndOfFrame);
    FlushDestroyed();
    CompactBehaviours();
    // Moved out first, so a callback that schedules another one defers it to the next frame
    // instead of growing the list being walked.
    auto calls = std::move(endOfFrameCalls_);
    endOfFrameCalls_.clear();
    for (auto& fn : calls) fn();
    // The callbacks may have destroyed objects too; those go before the systems see EndFrame.
    FlushDestroyed();
    CompactBehaviours();
    for (System* s : systems_) s->EndFrame();
}

// Walks all awoken behaviours, not only those with update hooks. started_ is not checked, so the
// hook can arrive before Start.
void World::SendApplicationFocus(bool hasFocus) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Component* c = behaviours_[i]; c && c->isActiveAndEnabled()) c->OnApplicationFocus(hasFocus);
}

void World::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Component* c = behaviours_[i]; c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

// --- routines -----------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    return StartRoutineState(owner, routine.Release());
}

RoutineHandle World::StartRoutineState(Component* owner, std::coroutine_handle<Routine::promise_type> h) {
    // Takes over the coroutine: when the owner cannot run it, the frame is destroyed here and an
    // empty handle is returned.
    if (!h) return {};
    if (!owner || !owner->isActiveAndEnabled()) {
        Log::Warning("a routine cannot start on " + (owner ? owner->name() : std::string("nothing")) +
                     ": its object is inactive or its component disabled");
        h.destroy();
        return {};
    }
    auto state = h.promise().state;
    state->handle = h;
    state->owner = owner;
    // StopRoutines compares this key, while RunRoutines tests owner to notice that the component
    // is gone.
    state->ownerKey = owner;
    routines_.push_back(state);
    // Runs the body at once, up to its first suspension, so the returned handle may belong to a
    // routine that has already finished. It is listed first so that StopRoutines can find it
    // meanwhile.
    Resume(*state);
    return RoutineHandle(state);
}

void World::Resume(RoutineState& state) {
    if (state.done || state.cancelled || state.running || !state.handle) return;
    // The old wait is cleared before resuming because the body sets the next one when it suspends
    // again; clearing it afterwards would wipe that out.
    state.wait = RoutineWait::None;
    if (state.child) state.child.reset();
    if (state.condition) state.condition = nullptr;
    state.running = true;
    state.handle.resume();
    state.running = false;
    // Also catches a routine that was stopped from inside its own body: FinishRoutine could not
    // free it while it was running.
    if (state.done || state.cancelled) FinishRoutine(state);
}

void World::FinishRoutine(RoutineState& state) {
    routinesFinished_ = true;
    // A coroutine frame must not be destroyed while it is executing. Resume calls back here once
    // control has returned.
    if (state.running) return; // destroyed when it next suspends
    if (state.handle) {
        state.handle.destroy();
        state.handle = nullptr;
    }
    state.done = true;
}

void World::StopRoutine(const RoutineHandle& handle) {
    if (!handle) return;
    RoutineState& s = *handle.state();
    if (s.done) return;
    s.cancelled = true;
    FinishRoutine(s);
}

void World::StopRoutines(const Component* owner) {
    // Goes by index because destroying a coroutine runs the destructors of its locals, which could
    // add routines to the list.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& s = *routines_[i];
        if (s.ownerKey == owner && !s.done) {
            s.cancelled = true;
            FinishRoutine(s);
        }
    }
}

size_t World::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r->done && !r->cancelled) ++n;
    return n;
}

void World::RunRoutines(RoutinePhase phase) {
    const long frame = Time::frameCount();
    const bool afterUpdate = phase == RoutinePhase::AfterUpdate;
    const size_t count = routines_.size(); // routines started during the pass wait for the next one
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        // The list holds the state until the sweep below, even if a resume starts more routines.
        RoutineState& s = *routines_[i];
        if (s.done || s.cancelled || s.running) continue;
        if (!s.owner) {
            s.cancelled = true;
            FinishRoutine(s);
            continue;
        }
        bool ready = false;
        switch (s.wait) {
        case RoutineWait::NextFrame:
            // A waitTick of 5 is ready from frame 6 on, so a routine that began waiting during
            // this frame's Update is not resumed in the same frame.
            ready = afterUpdate && s.waitTick < frame;
            break;
        case RoutineWait::Seconds:
            // The small margin absorbs float rounding: a resumeAt of 2.0 counts as reached from
            // about 1.999999.
            ready = afterUpdate && Time::time() >= s.resumeAt - 1e-6f;
            break;
        case RoutineWait::RealSeconds:
            ready = afterUpdate && Time::unscaledTime() >= s.resumeAt - 1e-6f;
            break;
        case RoutineWait::EndOfFrame:
            // A wait begun in the AfterUpdate pass ends in the same frame; one begun in the
            // EndOfFrame pass lasts until the next frame's.
            ready = !afterUpdate;
            break;
        case RoutineWait::Until:
            ready = afterUpdate && s.condition && s.condition();
            break;
        case RoutineWait::Routine:
            // Checked in both passes. If the child sits later in the list and finishes in this
            // pass, its parent notices in the next one.
            ready = !s.child || s.child->done || s.child->cancelled;
            break;
        case RoutineWait::None:
            break;
        }
        if (ready) Resume(s);
    }
    // The sweep is skipped unless something finished. It drops only the list's share of a state,
    // so a RoutineHandle can still be asked about a finished routine.
    if (!routinesFinished_) return;
    routinesFinished_ = false;
    std::erase_if(routines_, [](const auto& s) { return s->done; });
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    // The list is flat and holds children as well, so roots are picked out by their missing
    // parent. Inactive ones are included.
    for (auto& g : objects_)
        if (!g->transform()->parent()) out.push_back(g.get());
    return out;
}

} // namespace engine
