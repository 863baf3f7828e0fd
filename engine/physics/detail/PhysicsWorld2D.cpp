#include "engine/physics/detail/PhysicsWorld2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/RegistryTypes.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::detail {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D keeps polygons b2_polygonRadius fatter than their vertices; we build boxes that much smaller so
// bodies rest on the authored outline.
constexpr float kSkin = b2_polygonRadius;
constexpr float kMinHalfExtent = 0.001f;
constexpr float kDensity = 1.0f;

// Box2D asserts on coordinates that are not finite and loses all precision far out; a crafted level
// may put anything anywhere. Bodies are held inside this square, shapes beyond it get no fixtures.
constexpr float kMaxExtent = 100000.0f;

// Inlined: every sync and every overlap pass hands boxes and points to Box2D through these.
[[gnu::always_inline]] inline float Held(float x) {
    return std::isfinite(x) ? std::clamp(x, -kMaxExtent, kMaxExtent) : 0.0f;
}

[[gnu::always_inline]] inline b2Vec2 B(Vec2 v) { return {Held(v.x), Held(v.y)}; }

b2AABB Box(Vec2 lo, Vec2 hi) {
    b2AABB box;
    box.lowerBound = B(lo);
    box.upperBound = B(hi);
    return box;
}

float Angle(float degrees) { return Held(degrees * Mathf::Deg2Rad); }

bool WithinPhysics(Vec2 lo, Vec2 hi) {
    for (float x : {lo.x, lo.y, hi.x, hi.y})
        if (!std::isfinite(x) || std::fabs(x) > kMaxExtent) return false;
    return true;
}
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

ColliderBinding* BindingOf(b2Fixture* f) {
    return reinterpret_cast<ColliderBinding*>(f->GetUserData().pointer);
}

bool SameShape(const ShapeCore& a, const ShapeCore& b) {
    constexpr float tol = 1e-5f;
    if (a.count != b.count || std::fabs(a.radius - b.radius) > tol) return false;
    for (int i = 0; i < a.count; ++i)
        if (std::fabs(a.points[i].x - b.points[i].x) > tol || std::fabs(a.points[i].y - b.points[i].y) > tol)
            return false;
    return true;
}

ShapeCore ToLocal(const ShapeCore& world, const b2Transform& xf) {
    ShapeCore s = world;
    for (int i = 0; i < s.count; ++i) s.points[i] = V(b2MulT(xf, B(world.points[i])));
    return s;
}

bool IsDynamic(const ColliderBinding& b) { return b.body && b.body->GetType() == b2_dynamicBody; }

/// Kinematic, or dynamic but frozen in place: such a body meets static scenery too.
bool Kinematicish(const ColliderBinding& b) {
    return b.owner && b.owner->rb->bodyType() != RigidbodyType2D::Static;
}

bool Simulated(const ColliderBinding& b) { return b.body && b.body->IsEnabled(); }

// Queries read the layer live: an object moved to another layer this frame is seen there at once.
bool InMask(int mask, const Collider2D* c) {
    int layer = c->gameObject()->layer();
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u);
}

uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
    return (static_cast<uint64_t>(a->serial()) << 32) | b->serial();
}

bool PairLess(const ContactPair& x, const ContactPair& y) {
    return x.key < y.key || (x.key == y.key && x.trigger < y.trigger);
}

Vec2 VelocityBefore(const ColliderBinding& b) { return b.owner ? V(b.owner->before) : Vec2{}; }

/// Everything of a pair but its handles.
void CopyContact(const ContactPair& from, ContactPair& to) {
    to.key = from.key;
    to.trigger = from.trigger;
    to.normal = from.normal;
    to.relativeVelocity = from.relativeVelocity;
    to.points[0] = from.points[0];
    to.points[1] = from.points[1];
    to.separations[0] = from.separations[0];
    to.separations[1] = from.separations[1];
    to.pointCount = from.pointCount;
}

ContactPair MakePair(const ColliderBinding* a, const ColliderBinding* b, bool trigger) {
    ContactPair p;
    if (a->collider->serial() > b->collider->serial()) std::swap(a, b);
    p.key = PairKey(a->collider, b->collider);
    p.trigger = trigger;
    p.a = a->collider;
    p.b = b->collider;
    p.relativeVelocity = VelocityBefore(*b) - VelocityBefore(*a);
    return p;
}

// Used where our own pass finds a solid overlap: one point in the middle of the shared box.
void RoughContact(ContactPair& p, const ColliderBinding& a, const ColliderBinding& b) {
    Vec2 lo{std::max(a.lo.x, b.lo.x), std::max(a.lo.y, b.lo.y)};
    Vec2 hi{std::min(a.hi.x, b.hi.x), std::min(a.hi.y, b.hi.y)};
    p.points[0] = (lo + hi) * 0.5f;
    p.pointCount = 1;
    Vec2 d = (b.lo + b.hi) * 0.5f - (a.lo + a.hi) * 0.5f;
    p.normal = d.sqrMagnitude() > 0 ? d.normalized() : Vec2{0, 1};
    if (p.a.get() != a.collider) p.normal = -p.normal;
}

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
constexpr int kEventKinds = 5;

Collision2D CollisionFor(Collider2D* self, Collider2D* other, const ContactPair& p) {
    Collision2D c;
    c.collider = other;
    c.otherCollider = self;
    c.rigidbody = other ? other->attachedRigidbody() : nullptr;
    c.otherRigidbody = self->attachedRigidbody();
    // Stored from a to b; each side sees it from its own end.
    bool selfIsA = p.a.get() == self;
    c.relativeVelocity = selfIsA ? p.relativeVelocity : -p.relativeVelocity;
    Vec2 n = selfIsA ? -p.normal : p.normal;
    for (int i = 0; i < p.pointCount; ++i) c.contacts.push_back({p.points[i], n, p.separations[i]});
    return c;
}

// The receivers' lists, kept from one delivery to the next (every trigger stay of every step takes one); a
// callback that delivers again takes the next list.
struct ReceiverLists {
    std::deque<std::vector<Ref<Component>>> lists;
    size_t depth = 0;
};
ReceiverLists& Lists() {
    static ReceiverLists lists;
    return lists;
}

/// A list for the length of one delivery, left empty after it.
class ReceiverList {
public:
    ReceiverList() {
        ReceiverLists& all = Lists();
        if (all.depth == all.lists.size()) all.lists.emplace_back();
        list_ = &all.lists[all.depth++];
    }
    ~ReceiverList() {
        list_->clear();
        --Lists().depth;
    }
    ReceiverList(const ReceiverList&) = delete;
    ReceiverList& operator=(const ReceiverList&) = delete;
    std::vector<Ref<Component>>& get() { return *list_; }

private:
    std::vector<Ref<Component>>* list_;
};

/// Whether a component's type has its own callback of this kind (calling Component's empty one does nothing).
bool Receives(const Component& c, EventKind kind) {
    const ComponentType* t = c.type();
    if (!t) return true;
    switch (kind) {
    case EventKind::TriggerEnter:
        return t->hasTriggerEnter;
    case EventKind::TriggerStay:
        return t->hasTriggerStay;
    case EventKind::TriggerExit:
        return t->hasTriggerExit;
    case EventKind::CollisionEnter:
        return t->hasCollisionEnter;
    case EventKind::CollisionExit:
        return t->hasCollisionExit;
    }
    return true;
}

/// Every live component of the collider's object, and of its body's object when that is another, that
/// takes this kind of callback.
void Receivers(Collider2D* self, EventKind kind, std::vector<Ref<Component>>& out) {
    GameObject* g = self->gameObject();
    for (auto& c : g->components())
        if (c->IsBehaviour() && Receives(*c, kind)) out.emplace_back(c.get());
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != g)
        for (auto& c : rb->gameObject()->components())
            if (c->IsBehaviour() && Receives(*c, kind)) out.emplace_back(c.get());
}

/// Counts the receivers of every kind on an object, and remembers the first of each.
void CountReceivers(const GameObject& g, int (&count)[kEventKinds], Component* (&first)[kEventKinds]) {
    for (auto& c : g.components())
        if (c->IsBehaviour())
            for (int k = 0; k < kEventKinds; ++k)
                if (Receives(*c, static_cast<EventKind>(k)) && count[k]++ == 0) first[k] = c.get();
}

/// Works out again, after a component list changed, whom Receivers would find for each kind.
void LearnReceivers(Collider2D* self, ColliderBinding& b) {
    int count[kEventKinds] = {};
    Component* first[kEventKinds] = {};
    GameObject* g = self->gameObject();
    CountReceivers(*g, count, first);
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != g)
        CountReceivers(*rb->gameObject(), count, first);
    b.receiverKinds = 0;
    for (int k = 0; k < kEventKinds; ++k) {
        if (count[k] > 0) b.receiverKinds |= 1u << k;
        b.soleReceiver[k] = count[k] == 1 ? first[k] : nullptr;
    }
    b.receiversRevision = GameObject::ComponentsRevision();
}

void Call(EventKind kind, Component* c, Collider2D* self, Collider2D* other, const ContactPair& p) {
    switch (kind) {
    case EventKind::TriggerEnter:
        c->OnTriggerEnter2D(other);
        break;
    case EventKind::TriggerStay:
        c->OnTriggerStay2D(other);
        break;
    case EventKind::TriggerExit:
        c->OnTriggerExit2D(other);
        break;
    case EventKind::CollisionEnter:
        c->OnCollisionEnter2D(CollisionFor(self, other, p));
        break;
    case EventKind::CollisionExit:
        c->OnCollisionExit2D(CollisionFor(self, other, p));
        break;
    }
}

void Deliver(EventKind kind, const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef,
             const ContactPair& p) {
    Collider2D* self = selfRef.get();
    if (!self) return;
    bool exit = kind == EventKind::TriggerExit || kind == EventKind::CollisionExit;
    // What the component lists give is kept until one of them changes: most colliders have no receiver of
    // a kind, and most others just one, which needs no handle as nothing runs before its call.
    if (ColliderBinding* b = PhysicsWorld2D::Binding(*self)) {
        if (b->receiversRevision != GameObject::ComponentsRevision()) LearnReceivers(self, *b);
        const int k = static_cast<int>(kind);
        if (!((b->receiverKinds >> k) & 1u)) return;
        if (Component* c = b->soleReceiver[k]) {
            Collider2D* other = otherRef.get();
            if (!exit && !other) return;
            if (c->isActiveAndEnabled()) Call(kind, c, self, other, p);
            return;
        }
    }
    ReceiverList receivers;
    Receivers(self, kind, receivers.get());
    for (const Ref<Component>& target : receivers.get()) {
        // A callback may have destroyed either side at once; read both again before every call.
        Component* c = target.get();
        Collider2D* other = otherRef.get();
        if (!selfRef.get()) return;
        if (!exit && !other) return;
        if (!c || !c->isActiveAndEnabled()) continue;
        Call(kind, c, self, other, p);
    }
}

void DeliverBoth(EventKind kind, const ContactPair& p) {
    Deliver(kind, p.a, p.b, p);
    Deliver(kind, p.b, p.a, p);
}

template <typename Fn>
struct TreeQueryAdapter {
    const b2DynamicTree& tree;
    Fn& fn;
    bool QueryCallback(int32 proxy) {
        fn(*static_cast<ColliderBinding*>(tree.GetUserData(proxy)));
        return true;
    }
};

template <typename Fn>
struct QueryAdapter final : b2QueryCallback {
    explicit QueryAdapter(Fn& f) : fn(f) {}
    bool ReportFixture(b2Fixture* fixture) override {
        fn(fixture);
        return true;
    }
    Fn& fn;
};

} // namespace

PhysicsWorld2D* CurrentPhysics() {
    World* w = World::TryCurrent();
    return w ? w->FindSubsystem<PhysicsWorld2D>() : nullptr;
}

PhysicsWorld2D& RequirePhysics() { return World::Current().Subsystem<PhysicsWorld2D>(); }

ColliderBinding* PhysicsWorld2D::Binding(const Collider2D& c) { return c.binding_; }

PhysicsWorld2D::PhysicsWorld2D() : world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContactFilter(this);
    seenLayerRevision_ = Layers::CollisionRevision();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Objects normally go first; anything left only loses its link, Box2D frees the rest.
    for (auto& c : colliders_) c->collider->binding_ = nullptr;
    for (auto& b : bodies_) b->rb->binding_ = nullptr;
}

// --- membership ------------------------------------------------------------------

BodyBinding* PhysicsWorld2D::FindOwner(const Collider2D* c) const {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>()) {
            BodyBinding* b = rb->binding_;
            return b && b->system == this ? b : nullptr;
        }
    }
    return nullptr;
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    if (c->binding_) return;
    auto b = std::make_unique<ColliderBinding>();
    b->system = this;
    b->collider = c;
    b->index = colliders_.size();
    b->owner = FindOwner(c);
    b->layer = c->gameObject()->layer();
    c->binding_ = b.get();
    colliders_.push_back(std::move(b));
    watches_.push_back({c->transform(), 0, true});
    SyncCollider(colliders_.size() - 1, true, false);
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    ColliderBinding* b = c->binding_;
    if (!b) return;
    LeaveLayerTree(*b);
    DropFixtures(*b);
    if (b->ownBody) world_.DestroyBody(b->ownBody);
    if (b->owner) ApplyMass(*b->owner);
    c->binding_ = nullptr;
    size_t i = b->index;
    if (i + 1 != colliders_.size()) {
        colliders_[i] = std::move(colliders_.back());
        colliders_[i]->index = i;
        watches_[i] = watches_.back();
    }
    colliders_.pop_back();
    watches_.pop_back();
}

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    if (rb->binding_) return;
    auto b = std::make_unique<BodyBinding>();
    b->system = this;
    b->rb = rb;
    b->index = bodies_.size();
    Transform* t = rb->transform();
    b->transform = t;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = B(t->position());
    def.angle = Angle(t->rotation());
    def.linearVelocity = B(rb->velocity_);
    def.angularVelocity = Held(rb->angularVelocity_ * Mathf::Deg2Rad);
    b->body = world_.CreateBody(&def);
    b->syncedVersion = t->version();
    b->written = def.position;
    b->writtenAngle = def.angle;
    rb->binding_ = b.get();
    bodies_.push_back(std::move(b));
    ApplyBodySettings(*bodies_.back());
    // Colliders join the body at once, so its mass and inertia are right for a force applied next.
    Reattach();
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    BodyBinding* b = rb->binding_;
    if (!b) return;
    rb->velocity_ = V(b->body->GetLinearVelocity());
    rb->angularVelocity_ = b->body->GetAngularVelocity() * Mathf::Rad2Deg;
    // Its colliders fall back to bodies of their own at the next sync, not now: while a world tears down
    // their parents may already be gone.
    for (auto& c : colliders_)
        if (c->owner == b) {
            DropFixtures(*c);
            c->owner = nullptr;
            c->receiversRevision = 0;
            watches_[c->index].rebuild = true;
        }
    world_.DestroyBody(b->body);
    rb->binding_ = nullptr;
    size_t i = b->index;
    if (i + 1 != bodies_.size()) {
        bodies_[i] = std::move(bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
    attachDirty_ = true;
}

void PhysicsWorld2D::ApplyBodySettings(BodyBinding& b) {
    Rigidbody2D* rb = b.rb;
    b2Body* body = b.body;
    bool frozen = HasFlag(rb->constraints(), RigidbodyConstraints2D::FreezeAll);
    b2BodyType type = b2_dynamicBody;
    if (rb->bodyType() == RigidbodyType2D::Static)
        type = b2_staticBody;
    else if (rb->bodyType() == RigidbodyType2D::Kinematic || frozen)
        type = b2_kinematicBody;
    // A fully frozen dynamic body is kinematic inside: it stays exactly put and others cannot push it.
    if (body->GetType() != type) {
        // Box2D wakes a body that becomes dynamic or kinematic, which restarts its sleep clock.
        body->SetType(type);
        b.nap = 0.0f;
        b.napKnown = type != b2_staticBody;
    }
    if (frozen && rb->bodyType() == RigidbodyType2D::Dynamic) {
        body->SetLinearVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    body->SetFixedRotation(rb->freezeRotation());
    body->SetGravityScale(rb->gravityScale());
    body->SetLinearDamping(rb->drag());
    body->SetAngularDamping(rb->angularDrag());
    b.held = body->GetPosition();
    if (body->IsEnabled() != rb->simulated()) body->SetEnabled(rb->simulated());
    ApplyMass(b);
}

void PhysicsWorld2D::SetAwake(BodyBinding& b, bool awake) {
    b.body->SetAwake(awake);
    b.nap = 0.0f;
    b.napKnown = b.body->GetType() != b2_staticBody;
}

void PhysicsWorld2D::ApplyMass(BodyBinding& b) {
    b2Body* body = b.body;
    if (body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    ShapeMass(b, md);
    float mass = std::max(b.rb->mass(), 1e-4f);
    if (md.mass > 0) md.I *= mass / md.mass;
    md.mass = mass;
    body->SetMassData(&md);
}

void PhysicsWorld2D::ShapeMass(const BodyBinding& b, b2MassData& md) const {
    b2Body* body = b.body;
    std::vector<const ColliderBinding*> on;
    bool loose = false;
    for (const auto& c : colliders_)
        if (c->body == body && c->shaped) {
            on.push_back(c.get());
            loose = loose || c->fixtures.empty();
        }
    if (!loose) {
        body->ResetMassData();
        body->GetMassData(&md);
        return;
    }
    // Triggers give mass as if they were fixtures, summed the way Box2D sums a body's fixtures (newest
    // first), so a body weighs to the last bit what it weighed with its triggers inside Box2D.
    std::sort(on.begin(), on.end(),
              [](const ColliderBinding* x, const ColliderBinding* y) { return x->builtAt > y->builtAt; });
    float mass = 0.0f, inertia = 0.0f;
    b2Vec2 centre = b2Vec2_zero;
    std::vector<b2MassData> parts;
    for (const ColliderBinding* c : on) {
        parts.clear();
        ForEachShape(*c, [&](const b2Shape& shape) {
            b2MassData part;
            shape.ComputeMass(&part, kDensity);
            parts.push_back(part);
        });
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
            mass += it->mass;
            centre += it->mass * it->center;
            inertia += it->I;
        }
    }
    if (mass > 0.0f) centre *= 1.0f / mass;
    if (inertia > 0.0f && !body->IsFixedRotation())
        inertia -= mass * b2Dot(centre, centre);
    else
        inertia = 0.0f;
    md.mass = mass;
    md.center = centre;
    md.I = inertia + mass * b2Dot(centre, centre);
}

// --- keeping Box2D in step with the transforms --------------------------------------

void PhysicsWorld2D::Reattach() {
    attachDirty_ = false;
    for (auto& c : colliders_) {
        BodyBinding* owner = FindOwner(c->collider);
        if (owner == c->owner) continue;
        DropFixtures(*c);
        if (c->owner) ApplyMass(*c->owner);
        c->owner = owner;
        c->receiversRevision = 0;
        watches_[c->index].rebuild = true;
        SyncCollider(c->index, false, false);
    }
}

void PhysicsWorld2D::Sync(bool full) {
    if (attachDirty_) Reattach();
    for (auto& b : bodies_) {
        Transform* t = b->transform;
        if (t->version() == b->syncedVersion) continue;
        // A transform set by code teleports the body.
        b->body->SetTransform(B(t->position()), Angle(t->rotation()));
        SetAwake(*b, true);
        b->held = b->written = b->body->GetPosition();
        b->writtenAngle = b->body->GetAngle();
        b->syncedVersion = t->version();
    }
    bool refilter = false;
    if (full) {
        refilter = Layers::CollisionRevision() != seenLayerRevision_;
        seenLayerRevision_ = Layers::CollisionRevision();
    }
    for (size_t i = 0, n = watches_.size(); i < n; ++i) {
        const ColliderWatch& w = watches_[i];
        if (w.rebuild || w.transform->version() != w.version)
            SyncCollider(i, full, refilter);
        else if (full)
            SyncLayer(*colliders_[i], refilter);
    }
}

void PhysicsWorld2D::SyncLayer(ColliderBinding& b, bool refilter) {
    int layer = b.collider->gameObject()->layer();
    if (layer != b.layer || refilter) {
        b.layer = layer;
        for (b2Fixture* f : b.fixtures) f->Refilter();
    }
}

void PhysicsWorld2D::SyncCollider(size_t index, bool full, bool refilter) {
    ColliderBinding& b = *colliders_[index];
    ColliderWatch& w = watches_[index];
    Collider2D* c = b.collider;
    Transform* t = w.transform;
    unsigned long version = t->version();
    if (version != w.version || w.rebuild) {
        c->BuildShape(b.world);
        b.world.Bounds(b.lo, b.hi);
        if (!WithinPhysics(b.lo, b.hi)) {
            if (!b.outside)
                Log::Error("physics: " + c->gameObject()->name() + " lies beyond " +
                           std::to_string(int(kMaxExtent)) +
                           " units (or is not finite); its collider is left out until it is back");
            b.outside = true;
            DropFixtures(b);
            w.version = version;
            w.rebuild = true; // looked at again until the shape is back in range
            return;
        }
        b.outside = false;
        b2Body* body;
        if (b.owner) {
            body = b.owner->body;
            if (b.ownBody) {
                DropFixtures(b);
                world_.DestroyBody(b.ownBody);
                b.ownBody = nullptr;
            }
        } else {
            b2Vec2 p = B(t->position());
            float angle = Angle(t->rotation());
            if (!b.ownBody) {
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = p;
                def.angle = angle;
                b.ownBody = world_.CreateBody(&def);
            } else if (b.ownBody->GetPosition() != p || b.ownBody->GetAngle() != angle) {
                b.ownBody->SetTransform(p, angle);
            }
            body = b.ownBody;
        }
        ShapeCore local = ToLocal(b.world, body->GetTransform());
        if (w.rebuild || body != b.body || !SameShape(local, b.local)) {
            DropFixtures(b);
            b.body = body;
            b.local = local;
            BuildFixtures(b);
            if (b.owner) ApplyMass(*b.owner);
        } else if (b.looseProxy >= 0) {
            // A step reads only the layer trees; a walking crowd would move its proxies there for nothing.
            b.looseStale = true;
            looseStale_ = true;
        }
        w.version = version;
        w.rebuild = false;
    }
    if (full) SyncLayer(b, refilter);
}

void PhysicsWorld2D::DropFixtures(ColliderBinding& b) {
    for (b2Fixture* f : b.fixtures) b.body->DestroyFixture(f);
    b.fixtures.clear();
    b.shaped = false;
    if (b.looseProxy >= 0) {
        looseTree_.DestroyProxy(b.looseProxy);
        b.looseProxy = -1;
        --looseCount_;
    }
}

void PhysicsWorld2D::PlaceLoose(ColliderBinding& b) {
    b.looseStale = false;
    b2AABB box;
    box.lowerBound = B(b.lo);
    box.upperBound = B(b.hi);
    if (b.looseProxy < 0) {
        b.looseProxy = looseTree_.CreateProxy(box, &b);
        ++looseCount_;
    } else {
        looseTree_.MoveProxy(b.looseProxy, box, b2Vec2(0, 0));
    }
}

void PhysicsWorld2D::PlaceStaleLoose() {
    looseStale_ = false;
    for (auto& c : colliders_)
        if (c->looseStale && c->looseProxy >= 0) PlaceLoose(*c);
}

template <typename Fn>
void PhysicsWorld2D::ForEachShape(const ColliderBinding& b, Fn&& fn) const {
    const ShapeCore& s = b.local;
    auto circle = [&](Vec2 at) {
        b2CircleShape shape;
        shape.m_p = B(at);
        shape.m_radius = s.radius;
        fn(static_cast<const b2Shape&>(shape));
    };
    if (s.count == 1) {
        circle(s.points[0]);
    } else if (s.count == 2) {
        Vec2 d = s.points[1] - s.points[0];
        circle(s.points[0]);
        if (d.magnitude() > b2_linearSlop) {
            circle(s.points[1]);
            if (s.radius > 2 * kSkin) {
                b2PolygonShape shape;
                shape.SetAsBox(d.magnitude() * 0.5f, s.radius - kSkin, B((s.points[0] + s.points[1]) * 0.5f),
                               std::atan2(d.y, d.x));
                fn(static_cast<const b2Shape&>(shape));
            }
        }
    } else if (s.count == 4) {
        Vec2 ax = s.points[1] - s.points[0], ay = s.points[3] - s.points[0];
        float hx = ax.magnitude() * 0.5f, hy = ay.magnitude() * 0.5f;
        hx = std::max(hx > 2 * kSkin ? hx - kSkin : hx, kMinHalfExtent);
        hy = std::max(hy > 2 * kSkin ? hy - kSkin : hy, kMinHalfExtent);
        Vec2 centre = (s.points[0] + s.points[2]) * 0.5f;
        b2PolygonShape shape;
        shape.SetAsBox(hx, hy, B(centre), ax.sqrMagnitude() > 0 ? std::atan2(ax.y, ax.x) : 0.0f);
        fn(static_cast<const b2Shape&>(shape));
    }
}

void PhysicsWorld2D::BuildFixtures(ColliderBinding& b) {
    const Collider2D* c = b.collider;
    b.builtAt = ++buildCount_;
    if (c->isTrigger()) {
        // Kept out of Box2D; it would have made fixtures here, which lets the next step look for contacts.
        const int count = b.local.count;
        b.shaped = count == 1 || count == 2 || count == 4;
        if (b.shaped) {
            PlaceLoose(b);
            looseBuilt_ = true;
        }
        return;
    }
    b2FixtureDef def;
    def.density = kDensity;
    def.friction = c->friction();
    def.restitution = c->bounciness();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    ForEachShape(b, [&](const b2Shape& shape) {
        def.shape = &shape;
        b.fixtures.push_back(b.body->CreateFixture(&def));
        b.shaped = true;
    });
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    // Only solids are in Box2D; our own pass finds the triggers' overlaps.
    ColliderBinding* a = BindingOf(fixtureA);
    ColliderBinding* b = BindingOf(fixtureB);
    if (a == b) return false;
    return Layers::LayersCollide(a->layer, b->layer);
}

// --- the step -------------------------------------------------------------------------

void PhysicsWorld2D::HoldFrozenAxes(bool afterStep) {
    for (auto& bb : bodies_) {
        b2Body* body = bb->body;
        if (body->GetType() != b2_dynamicBody) continue;
        bool fx = HasFlag(bb->rb->constraints(), RigidbodyConstraints2D::FreezePositionX);
        bool fy = HasFlag(bb->rb->constraints(), RigidbodyConstraints2D::FreezePositionY);
        if (!fx && !fy) continue;
        b2Vec2 v = body->GetLinearVelocity();
        if (fx) v.x = 0;
        if (fy) v.y = 0;
        body->SetLinearVelocity(v);
        if (!afterStep) continue;
        b2Vec2 p = body->GetPosition();
        b2Vec2 q{fx ? bb->held.x : p.x, fy ? bb->held.y : p.y};
        if (q != p) body->SetTransform(q, body->GetAngle());
    }
}

void PhysicsWorld2D::WriteBack() {
    for (auto& bb : bodies_) {
        b2Body* body = bb->body;
        if (body->GetType() == b2_staticBody || !body->IsAwake() || !body->IsEnabled()) continue;
        bb->rb->velocity_ = V(body->GetLinearVelocity());
        bb->rb->angularVelocity_ = body->GetAngularVelocity() * Mathf::Rad2Deg;
        Transform* t = bb->transform;
        b2Vec2 p = body->GetPosition();
        float angle = body->GetAngle();
        if (t->version() == bb->syncedVersion && p == bb->written && angle == bb->writtenAngle) continue;
        float z = t->position().z;
        t->SetPosition({p.x, p.y, z});
        t->SetRotation(angle * Mathf::Rad2Deg);
        bb->written = p;
        bb->writtenAngle = angle;
        bb->syncedVersion = t->version();
    }
}

namespace {

bool PlusZero(float x) { return x == 0.0f && !std::signbit(x); }
bool MinusZero(float x) { return x == 0.0f && std::signbit(x); }

} // namespace

// A kinematic body without fixtures that stands still (the people: trigger capsules on frozen bodies) is an
// island of its own in Box2D, and all its step does is count its sleep clock up; each island costs Box2D its
// timers. Such a body is put to sleep for the step and the clock is counted here instead, as Box2D counts it:
// one step of dt more, asleep at b2_timeToSleep. Box2D's step would turn a coordinate of -0 into +0, so a
// body with one is left to it. Box2D cannot be handed a clock, so the count is only ours while no Box2D step
// has run the body since it was last woken (SetAwake, SetType): a body given a solid shape while it rests
// starts its count in Box2D from that step on.
void PhysicsWorld2D::Park() {
    if (!world_.GetAllowSleeping()) return;
    for (auto& bb : bodies_) {
        BodyBinding& b = *bb;
        b2Body* body = b.body;
        if (!b.napKnown || body->GetType() != b2_kinematicBody || !body->IsAwake() || !body->IsEnabled() ||
            !body->IsSleepingAllowed() || body->GetFixtureList())
            continue;
        const b2Vec2 v = body->GetLinearVelocity(), p = body->GetPosition(), c = body->GetWorldCenter();
        if (!PlusZero(v.x) || !PlusZero(v.y) || !PlusZero(body->GetAngularVelocity())) continue;
        if (MinusZero(p.x) || MinusZero(p.y) || MinusZero(c.x) || MinusZero(c.y) ||
            MinusZero(body->GetAngle()))
            continue;
        body->SetAwake(false); // the clock goes on
        b.parked = true;
    }
}

void PhysicsWorld2D::Unpark(float dt) {
    for (auto& bb : bodies_) {
        BodyBinding& b = *bb;
        if (b.parked) {
            b.parked = false;
            b.nap += dt;
            if (b.nap >= b2_timeToSleep)
                b.nap = 0.0f; // falls asleep, as Box2D's island would have put it
            else
                b.body->SetAwake(true);
        } else if (!b.body->IsAwake()) {
            // Box2D restarts the clock of a body it puts to sleep.
            b.nap = 0.0f;
            b.napKnown = b.body->GetType() != b2_staticBody;
        } else if (b.body->IsEnabled()) {
            b.napKnown = false; // Box2D counted it
        }
    }
}

template <typename Fn>
void PhysicsWorld2D::ForEachCandidate(Vec2 lo, Vec2 hi, Fn&& fn) {
    uint32_t stamp = ++stamp_;
    auto visit = [&](b2Fixture* f) {
        ColliderBinding* b = BindingOf(f);
        if (b->stamp == stamp) return;
        b->stamp = stamp;
        fn(*b);
    };
    QueryAdapter<decltype(visit)> adapter(visit);
    b2AABB box;
    box.lowerBound = B(lo);
    box.upperBound = B(hi);
    world_.QueryAABB(&adapter, box);
    if (looseCount_ == 0) return;
    if (looseStale_) PlaceStaleLoose();
    // What Box2D would have offered: nothing on a disabled body.
    auto visitLoose = [&](ColliderBinding& b) {
        if (b.stamp == stamp || !Simulated(b)) return;
        b.stamp = stamp;
        fn(b);
    };
    TreeQueryAdapter<decltype(visitLoose)> loose{looseTree_, visitLoose};
    looseTree_.Query(&loose, box);
}

namespace {

// The exact test is a pure function of the two shapes, and most detectors and what lies in them stand still
// from one step to the next: a test is made again only when either shape is not the one it was made on.
bool OverlapsRemembered(ColliderBinding& a, const ColliderBinding& b) {
    auto same = [](const ShapeCore& x, const ShapeCore& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (OverlapMemo& m : a.memos) {
        if (m.other != &b) continue;
        if (!same(m.mine, a.world) || !same(m.theirs, b.world)) {
            m.mine = a.world;
            m.theirs = b.world;
            m.overlap = Overlaps(a.world, b.world);
        }
        return m.overlap;
    }
    // Candidates come and go; a detector's list is started again rather than let grow.
    if (a.memos.size() >= 32) a.memos.clear();
    a.memos.push_back({&b, a.world, b.world, Overlaps(a.world, b.world)});
    return a.memos.back().overlap;
}

} // namespace

void PhysicsWorld2D::FindPairs(std::vector<ContactPair>& out) {
    out.clear();
    for (b2Contact* k = world_.GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        ColliderBinding* a = BindingOf(k->GetFixtureA());
        ColliderBinding* b = BindingOf(k->GetFixtureB());
        ContactPair p = MakePair(a, b, false);
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        int n = k->GetManifold()->pointCount;
        p.normal = p.a.get() == a->collider ? V(wm.normal) : -V(wm.normal);
        p.pointCount = std::min(n, 2);
        for (int i = 0; i < p.pointCount; ++i) {
            p.points[i] = V(wm.points[i]);
            p.separations[i] = wm.separations[i];
        }
        out.push_back(std::move(p));
    }
    // Trigger overlaps, and kinematic bodies against anything solid that is not dynamic (Box2D makes no
    // contacts between non-dynamic bodies), tested on the exact shapes. Candidates come from the trees of
    // the layers the detector collides with; every pair found passes the exact test, so which candidates
    // are looked at decides only the cost.
    RefreshLayerTrees();
    uint32_t filled = 0;
    for (int layer = 0; layer < layerTreeCount; ++layer)
        if (layerTreeSizes_[layer] > 0) filled |= 1u << layer;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        ColliderBinding& a = *colliders_[i];
        bool detector = a.collider->isTrigger() || (Kinematicish(a) && !IsDynamic(a));
        if (!detector || !Simulated(a)) continue;
        // No callback runs in here, so the matrix stands still: read the detector's row once.
        const uint32_t meets = Layers::CollisionMask(a.layer);
        auto visit = [&](ColliderBinding& b) {
            if (&b == &a || !Simulated(b)) return;
            if (a.owner && a.owner == b.owner) return;
            if (a.collider->gameObject() == b.collider->gameObject()) return;
            if (!((meets >> b.layer) & 1u)) return;
            bool trigger = a.collider->isTrigger() || b.collider->isTrigger();
            if (!trigger && (IsDynamic(b) || (!Kinematicish(a) && !Kinematicish(b)))) return;
            if (!OverlapsRemembered(a, b)) return;
            ContactPair p = MakePair(&a, &b, trigger);
            if (!trigger) RoughContact(p, a, b);
            out.push_back(std::move(p));
        };
        const b2AABB box = Box(a.lo, a.hi);
        for (uint32_t layers = meets & filled; layers; layers &= layers - 1) {
            const int layer = std::countr_zero(layers);
            TreeQueryAdapter<decltype(visit)> adapter{layerTrees_[layer], visit};
            layerTrees_[layer].Query(&adapter, box);
        }
    }
    // The keys are sorted instead of the pairs, which carry handles; the same comparisons make the same
    // order, so of two finds of one pair the same one is kept.
    order_.clear();
    for (size_t i = 0; i < out.size(); ++i)
        order_.push_back({out[i].key, out[i].trigger, static_cast<uint32_t>(i)});
    std::sort(order_.begin(), order_.end(), [](const PairOrder& x, const PairOrder& y) {
        return x.key < y.key || (x.key == y.key && x.trigger < y.trigger);
    });
    sorted_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        const PairOrder& o = order_[i];
        if (i > 0 && o.key == order_[i - 1].key && o.trigger == order_[i - 1].trigger) continue;
        sorted_.push_back(std::move(out[o.index]));
    }
    std::swap(out, sorted_);
}

void PhysicsWorld2D::LeaveLayerTree(ColliderBinding& b) {
    if (b.proxy < 0) return;
    layerTrees_[b.proxyLayer].DestroyProxy(b.proxy);
    --layerTreeSizes_[b.proxyLayer];
    b.proxy = b.proxyLayer = -1;
}

void PhysicsWorld2D::RefreshLayerTrees() {
    for (auto& owned : colliders_) {
        ColliderBinding& b = *owned;
        // Every collider with a shape on an enabled body, solid or trigger.
        const bool inWorld = b.shaped && Simulated(b) && b.layer >= 0 && b.layer < layerTreeCount;
        if (!inWorld || b.proxyLayer != b.layer) LeaveLayerTree(b);
        if (!inWorld) continue;
        if (b.proxy < 0) {
            b.proxy = layerTrees_[b.layer].CreateProxy(Box(b.lo, b.hi), &b);
            b.proxyLayer = b.layer;
            ++layerTreeSizes_[b.layer];
        } else if (b.lo != b.proxyLo || b.hi != b.proxyHi) {
            layerTrees_[b.layer].MoveProxy(b.proxy, Box(b.lo, b.hi), b2Vec2(0, 0));
        }
        b.proxyLo = b.lo;
        b.proxyHi = b.hi;
    }
}

void PhysicsWorld2D::FixedStep() {
    float dt = Time::fixedDeltaTime() * Time::timeScale();
    if (dt <= 0.0f) return;
    Sync(true);
    for (auto& b : bodies_) b->before = b->body->GetLinearVelocity();
    HoldFrozenAxes(false);
    if (looseBuilt_) {
        looseBuilt_ = false;
        // Box2D cannot be told of new fixtures it does not hold; look for new contacts as it would have.
        const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
    }
    Park();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    Unpark(dt);
    HoldFrozenAxes(true);
    WriteBack();
    Sync(true);
    FindPairs(scratch_);
    std::swap(pairs_, scratch_);
    // scratch_ now holds the pairs of the previous step.
    Dispatch(scratch_, pairs_);
}

void PhysicsWorld2D::Dispatch(std::vector<ContactPair>& before, const std::vector<ContactPair>& now) {
    // Callbacks may add or remove colliders and even step queries; work on copies of the pairs only. The
    // lists of copies keep their room from step to step; a dispatch from inside a callback takes its own.
    // The last step's pairs are not read again, so their handles move into the copies: a pair that stays
    // costs no reference counting.
    DispatchLists own;
    const bool nested = dispatching_;
    DispatchLists& lists = nested ? own : lists_;
    dispatching_ = true;
    auto& [exits, enters, stays] = lists;
    size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && PairLess(before[i], now[j]))) {
            exits.push_back(std::move(before[i++]));
        } else if (i == before.size() || PairLess(now[j], before[i])) {
            enters.push_back(now[j]);
            if (now[j].trigger) stays.push_back(now[j]);
            ++j;
        } else {
            // The same two colliders as in the last step, both alive: its handles are as good as now's.
            if (now[j].trigger) {
                ContactPair& stay = stays.emplace_back();
                stay.a = std::move(before[i].a);
                stay.b = std::move(before[i].b);
                CopyContact(now[j], stay);
            }
            ++i;
            ++j;
        }
    }
    for (auto& p : exits) DeliverBoth(p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, p);
    for (auto& p : enters) DeliverBoth(p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, p);
    for (auto& p : stays) DeliverBoth(EventKind::TriggerStay, p);
    exits.clear();
    enters.clear();
    stays.clear();
    dispatching_ = nested;
}

// --- queries ----------------------------------------------------------------------------

void PhysicsWorld2D::Cast(const ShapeCore& shape, Vec2 origin, Vec2 direction, float distance, int layerMask,
                          std::vector<RaycastHit2D>& out) {
    Sync();
    float length = direction.magnitude();
    Vec2 u = length > 0.0f ? direction / length : Vec2{};
    float reach = length > 0.0f && distance > 0.0f ? std::min(distance, Physics2D::MaxCastDistance) : 0.0f;
    Vec2 lo, hi, lo2, hi2;
    shape.Translated(origin).Bounds(lo, hi);
    shape.Translated(origin + u * reach).Bounds(lo2, hi2);
    lo = {std::min(lo.x, lo2.x), std::min(lo.y, lo2.y)};
    hi = {std::max(hi.x, hi2.x), std::max(hi.y, hi2.y)};
    bool triggers = Physics2D::queriesHitTriggers();
    // A long diagonal cast has a big box: drop candidates whose bounding circle stays clear of the path.
    float reachOut = shape.radius;
    for (int i = 0; i < shape.count; ++i)
        reachOut = std::max(reachOut, shape.points[i].magnitude() + shape.radius);
    size_t first = out.size();
    ForEachCandidate(lo, hi, [&](ColliderBinding& b) {
        Vec2 centre = (b.lo + b.hi) * 0.5f;
        float along = Mathf::Clamp(Vec2::Dot(centre - origin, u), 0.0f, reach);
        float clear = (b.hi - b.lo).magnitude() * 0.5f + reachOut + 1e-3f;
        if ((origin + u * along - centre).sqrMagnitude() > clear * clear) return;
        if (!InMask(layerMask, b.collider)) return;
        if (!triggers && b.collider->isTrigger()) return;
        CastHit h;
        if (!CastShape(shape, origin, u, reach, b.world, h)) return;
        RaycastHit2D hit;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.centroid = h.centroid;
        hit.distance = h.distance;
        hit.fraction = reach > 0.0f ? h.distance / reach : 0.0f;
        hit.collider = b.collider;
        out.push_back(hit);
    });
    std::sort(out.begin() + static_cast<long>(first), out.end(),
              [](const RaycastHit2D& x, const RaycastHit2D& y) {
                  return x.distance < y.distance ||
                         (x.distance == y.distance && x.collider->serial() < y.collider->serial());
              });
}

void PhysicsWorld2D::Overlap(const ShapeCore& shape, int layerMask, bool firstOnly,
                             std::vector<Collider2D*>& out) {
    Sync();
    Vec2 lo, hi;
    shape.Bounds(lo, hi);
    bool triggers = Physics2D::queriesHitTriggers();
    size_t first = out.size();
    ForEachCandidate(lo, hi, [&](ColliderBinding& b) {
        if (!InMask(layerMask, b.collider)) return;
        if (!triggers && b.collider->isTrigger()) return;
        if (Overlaps(shape, b.world)) out.push_back(b.collider);
    });
    std::sort(out.begin() + static_cast<long>(first), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->serial() < y->serial(); });
    if (firstOnly && out.size() > first + 1) out.resize(first + 1);
}

bool PhysicsWorld2D::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b) return false;
    if (a->serial() > b->serial()) std::swap(a, b);
    uint64_t key = PairKey(a, b);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const ContactPair& p, uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->key == key;
}

} // namespace engine::detail
