#pragma once
// Queries against the current world's colliders (casts, overlaps) and its physics settings.
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

/// One hit of a cast. Converts to false when nothing was hit.
struct RaycastHit2D {
    /// Where the shape touches the collider's surface (kept 2e-5 outside it).
    Vec2 point;
    /// Surface normal at the hit; against the motion for a shape that starts inside.
    Vec2 normal;
    /// Where the cast shape's centre stands when it touches.
    Vec2 centroid;
    /// Distance travelled along the cast; 0 for a shape that starts inside.
    float distance = 0.0f;
    /// distance / cast distance.
    float fraction = 0.0f;
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
};

class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    /// Every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    /// Casts longer than this are cut to it.
    static constexpr float MaxCastDistance = 100000.0f;

    /// World gravity, (0, -9.81) by default.
    static Vec2 gravity();
    static void SetGravity(Vec2 value);
    /// Whether queries see trigger colliders (default true).
    static bool queriesHitTriggers() { return queriesHitTriggers_; }
    static void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);

    /// The nearest hit of a circle moved from origin along direction.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = Infinity,
                                   int layerMask = DefaultRaycastLayers);
    /// Every collider the moving circle meets, nearest first (one hit per collider).
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance = Infinity,
                                                   int layerMask = DefaultRaycastLayers);
    /// As above, into a caller's list (cleared first) to spare the allocation.
    static void CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>& out);

    /// A box of size, turned by angle degrees, moved from origin along direction.
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                float distance = Infinity, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers);

    static Collider2D* OverlapPoint(Vec2 point, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers);

    /// Moves every collider and body to its object's transform now (queries do this themselves).
    static void SyncTransforms();

    /// The collision matrix, by layer number.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

private:
    static inline bool queriesHitTriggers_ = true;
};

} // namespace engine
