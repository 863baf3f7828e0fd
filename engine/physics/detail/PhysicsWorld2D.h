#pragma once
// The simulation behind one engine world's colliders and bodies: a Box2D world for motion and solid
// contacts, our own exact pass for trigger overlaps, and the buffered contact callbacks.
// Private to engine/physics: the only header that brings in Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/detail/ShapeCore.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
struct RaycastHit2D;

namespace detail {

class PhysicsWorld2D;

struct BodyBinding {
    PhysicsWorld2D* system = nullptr;
    Rigidbody2D* rb = nullptr;
    Transform* transform = nullptr;
    b2Body* body = nullptr;
    size_t index = 0;
    unsigned long syncedVersion = 0;
    b2Vec2 held{0, 0}; // position kept on frozen axes
    // The pose last written to the transform; a resting body leaves its transform alone.
    b2Vec2 written{0, 0};
    float writtenAngle = 0.0f;
    /// Velocity before the last step: what a collision that began in it reports.
    b2Vec2 before{0, 0};
    /// Box2D's sleep clock of the body while we know it, kept by us while the body rests outside the step
    /// (see Park). Box2D restarts it whenever the body is woken or put to sleep.
    float nap = 0.0f;
    bool napKnown = false;
    /// Held out of the current Box2D step.
    bool parked = false;
};

/// The last exact overlap test of a detector against one candidate, with the two shapes it was made on.
struct OverlapMemo {
    const void* other = nullptr;
    ShapeCore mine, theirs;
    bool overlap = false;
};

struct ColliderBinding {
    PhysicsWorld2D* system = nullptr;
    Collider2D* collider = nullptr;
    size_t index = 0;
    /// The attached rigid body, or null: then the collider hangs on a static body of its own.
    BodyBinding* owner = nullptr;
    b2Body* ownBody = nullptr;
    b2Body* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    /// The shape takes part in the simulation: a solid as Box2D fixtures, a trigger in our own tree of
    /// triggers only.
    bool shaped = false;
    /// Its place in that tree (-1: not there).
    int looseProxy = -1;
    /// Moved since it was last placed there: only queries read that tree, so it is placed at the next one.
    bool looseStale = false;
    /// When its fixtures were last made: Box2D keeps a body's fixtures newest first.
    uint64_t builtAt = 0;
    ShapeCore world;
    /// The shape in the body's frame the fixtures were built from.
    ShapeCore local;
    Vec2 lo, hi;
    int layer = 0;
    uint32_t stamp = 0;
    /// The shape lies beyond what Box2D can hold (or is not finite): it has no fixtures until it is back.
    bool outside = false;
    /// Its place in the overlap pass's tree of its layer (-1: not there), and the bounds it was given.
    int proxy = -1;
    int proxyLayer = -1;
    Vec2 proxyLo, proxyHi;
    /// This detector's last tests in the overlap pass.
    std::vector<OverlapMemo> memos;
    /// The kinds of contact callback the collider's object, and its body's, have receivers for (a bit per
    /// kind), and the receiver of each kind that has just one, as of that revision of the component lists
    /// (0: not worked out).
    uint64_t receiversRevision = 0;
    unsigned receiverKinds = 0;
    Component* soleReceiver[5] = {};
};

/// What every query checks for every collider, kept apart and packed so that check stays cheap.
struct ColliderWatch {
    Transform* transform = nullptr;
    unsigned long version = 0;
    /// Shape, material or body changed: rebuild the fixtures.
    bool rebuild = true;
};

/// Two colliders that touch or overlap in this step; a has the lower serial.
struct ContactPair {
    uint64_t key = 0;
    bool trigger = false;
    Ref<Collider2D> a, b;
    /// From a towards b.
    Vec2 normal;
    /// b's velocity relative to a's, before the step.
    Vec2 relativeVelocity;
    Vec2 points[2];
    float separations[2] = {0, 0};
    int pointCount = 0;
};

class PhysicsWorld2D : public System, private b2ContactFilter {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    void FixedStep() override;

    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    /// Pushes a body's type, constraints, damping, gravity scale and mass into the simulation.
    void ApplyBodySettings(BodyBinding& b);
    /// Wakes a body or puts it to sleep; every such call from our side goes through here, as it restarts
    /// the body's sleep clock.
    static void SetAwake(BodyBinding& b, bool awake);

    /// Brings every body and collider up to its transform and shape; a full sync also picks up layer
    /// changes (queries read layers themselves).
    void Sync(bool full = false);
    /// A collider's size, offset or material changed.
    void MarkRebuild(const ColliderBinding& b) { watches_[b.index].rebuild = true; }

    /// Sweeps a shape (points relative to its centre) and appends one hit per collider met.
    void Cast(const ShapeCore& shape, Vec2 origin, Vec2 direction, float distance, int layerMask,
              std::vector<RaycastHit2D>& out);
    /// The colliders a world-space shape overlaps, in creation order; stops at the first when asked.
    void Overlap(const ShapeCore& shape, int layerMask, bool firstOnly, std::vector<Collider2D*>& out);

    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    /// The binding of a collider in a physics world, or null.
    static ColliderBinding* Binding(const Collider2D& c);

    b2World& world() { return world_; }

private:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    /// Moves colliders whose nearest body changed onto it.
    void Reattach();
    void SyncCollider(size_t index, bool full, bool refilter);
    /// Picks up a change of the collider's layer, or of the matrix.
    void SyncLayer(ColliderBinding& b, bool refilter);
    void BuildFixtures(ColliderBinding& b);
    void DropFixtures(ColliderBinding& b);
    /// Brings a trigger kept out of Box2D to its current bounds in the tree of such triggers.
    void PlaceLoose(ColliderBinding& b);
    /// The same for every trigger that moved since the last query.
    void PlaceStaleLoose();
    /// The Box2D shapes of a collider's fixtures, in the order they are made.
    template <typename Fn>
    void ForEachShape(const ColliderBinding& b, Fn&& fn) const;
    void ApplyMass(BodyBinding& b);
    /// The mass, centre and inertia Box2D gives a body from its shapes, triggers included.
    void ShapeMass(const BodyBinding& b, b2MassData& md) const;
    BodyBinding* FindOwner(const Collider2D* c) const;
    void HoldFrozenAxes(bool afterStep);
    /// Keeps resting bodies that Box2D would only count down to sleep out of its step, and counts for them.
    void Park();
    void Unpark(float dt);
    void WriteBack();
    void FindPairs(std::vector<ContactPair>& out);
    /// Brings the per-layer trees of the overlap pass up to the colliders' bounds and layers.
    void RefreshLayerTrees();
    void LeaveLayerTree(ColliderBinding& b);
    /// Delivers the callbacks for the change from the last step's pairs to this one's; the last step's are
    /// used up.
    void Dispatch(std::vector<ContactPair>& before, const std::vector<ContactPair>& now);
    template <typename Fn>
    void ForEachCandidate(Vec2 lo, Vec2 hi, Fn&& fn);

    b2World world_;
    std::vector<std::unique_ptr<ColliderBinding>> colliders_;
    std::vector<ColliderWatch> watches_; // parallel to colliders_
    std::vector<std::unique_ptr<BodyBinding>> bodies_;
    std::vector<ContactPair> pairs_;
    std::vector<ContactPair> scratch_;
    struct PairOrder {
        uint64_t key;
        bool trigger;
        uint32_t index;
    };
    std::vector<PairOrder> order_;
    std::vector<ContactPair> sorted_;
    struct DispatchLists {
        std::vector<ContactPair> exits, enters, stays;
    };
    DispatchLists lists_;
    bool dispatching_ = false;
    bool attachDirty_ = false;
    unsigned long seenLayerRevision_ = 0;
    uint32_t stamp_ = 0;
    // One tree per layer for the overlap pass, so a detector meets only the layers it collides with: a
    // crowd on one layer that ignores itself costs nothing to look through.
    static constexpr int layerTreeCount = 32;
    b2DynamicTree layerTrees_[layerTreeCount];
    int layerTreeSizes_[layerTreeCount] = {};
    // Triggers never reach Box2D's solver, so Box2D does not hold them: its broad phase would pair every
    // member of a standing crowd with every other one each time one of them moves. Queries find them in this
    // tree instead, and a body's mass counts them as Box2D would have (ShapeMass).
    b2DynamicTree looseTree_;
    int looseCount_ = 0;
    bool looseStale_ = false;
    // A fixture made for Box2D lets its next step look for new contacts first; a trigger kept out does the
    // same, so the solid contacts form in the same step as they would with the trigger inside.
    bool looseBuilt_ = false;
    uint64_t buildCount_ = 0;
};

/// The physics world of the current engine world, or null when nothing physical has woken there.
PhysicsWorld2D* CurrentPhysics();
/// The same, created on first use.
PhysicsWorld2D& RequirePhysics();

} // namespace detail
} // namespace engine
