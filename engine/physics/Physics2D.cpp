/*
 * Answers casts and overlap tests by describing the shape and passing it to the current physics
 * world. Casts use a shape around (0, 0) and pass the origin separately, while overlap shapes
 * already stand at their world position. Without a current world, queries return no hit or an
 * empty list. Gravity lives in the world and the collision matrix in Layers, so neither is stored
 * here.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsWorld2D.h"
#include "engine/physics/detail/ShapeCore.h"

namespace engine {

namespace {

using detail::ShapeCore;

// Radius 0 leaves a single point, which is how rays and point tests share the code for circles.
ShapeCore Circle(float radius) {
    ShapeCore s;
    s.count = 1;
    s.points[0] = {0, 0};
    s.radius = std::fabs(radius);
    return s;
}

/// A box around (0, 0), or around centre when given.
ShapeCore Box(Vec2 size, float angle, Vec2 centre = {}) {
    float r = angle * Mathf::Deg2Rad;
    Vec2 ax{std::cos(r), std::sin(r)}, ay{-ax.y, ax.x};
    // Half-edge vectors. Size (2, 1) at 90 degrees around (0, 0) gives hx (0, 1) and hy (-0.5, 0),
    // so the corners below run (0.5, -1), (0.5, 1), (-0.5, 1), (-0.5, -1), counter-clockwise. The
    // absolute values keep that order for negative sizes.
    Vec2 hx = ax * (std::fabs(size.x) * 0.5f), hy = ay * (std::fabs(size.y) * 0.5f);
    ShapeCore s;
    s.count = 4;
    s.points[0] = centre - hx - hy;
    s.points[1] = centre + hx - hy;
    s.points[2] = centre + hx + hy;
    s.points[3] = centre - hx + hy;
    return s;
}

std::vector<RaycastHit2D> CastAll(const ShapeCore& shape, Vec2 origin, Vec2 direction, float distance,
                                  int mask) {
    std::vector<RaycastHit2D> hits;
    if (auto* w = detail::CurrentPhysics()) w->Cast(shape, origin, direction, distance, mask, hits);
    return hits;
}

// Collects the full hit list and keeps the front one, so it depends on Cast putting the nearest
// first. A miss gives a default hit, whose null collider makes it convert to false.
RaycastHit2D CastFirst(const ShapeCore& shape, Vec2 origin, Vec2 direction, float distance, int mask) {
    auto hits = CastAll(shape, origin, direction, distance, mask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

// firstOnly is for callers that look at nothing beyond the front entry.
std::vector<Collider2D*> OverlapAll(const ShapeCore& shape, int mask, bool firstOnly) {
    std::vector<Collider2D*> out;
    if (auto* w = detail::CurrentPhysics()) w->Overlap(shape, mask, firstOnly, out);
    return out;
}

} // namespace

Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
// The body is looked up when asked for, so it is the collider's body at that time, not at the time
// of the cast.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Vec2 Physics2D::gravity() {
    auto* w = detail::CurrentPhysics();
    // A read works without a world by giving the default; SetGravity goes through RequirePhysics,
    // since the value is kept in the world.
    if (!w) return {0.0f, -9.81f};
    b2Vec2 g = w->world().GetGravity();
    return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 value) { detail::RequirePhysics().world().SetGravity({value.x, value.y}); }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return CastFirst(Circle(0.0f), origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return CastAll(Circle(0.0f), origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, int layerMask) {
    return CastFirst(Circle(radius), origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   int layerMask) {
    return CastAll(Circle(radius), origin, direction, distance, layerMask);
}

void Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>& out) {
    // Cleared before the world is looked up, so hits from an earlier call don't survive when there
    // is no world.
    out.clear();
    if (auto* w = detail::CurrentPhysics())
        w->Cast(Circle(radius), origin, direction, distance, layerMask, out);
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                int layerMask) {
    return CastFirst(Box(size, angle), origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance, int layerMask) {
    return CastAll(Box(size, angle), origin, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    auto found = OverlapAll(Circle(0.0f).Translated(point), layerMask, true);
    return found.empty() ? nullptr : found.front();
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int layerMask) {
    auto found = OverlapAll(Circle(radius).Translated(point), layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int layerMask) {
    return OverlapAll(Circle(radius).Translated(point), layerMask, false);
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, int layerMask) {
    auto found = OverlapAll(Box(size, angle, point), layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, int layerMask) {
    return OverlapAll(Box(size, angle, point), layerMask, false);
}

void Physics2D::SyncTransforms() {
    if (auto* w = detail::CurrentPhysics()) w->Sync();
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Layers records which pairs collide, the opposite sense, so the flag is inverted here and
    // again when read.
    Layers::SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !Layers::LayersCollide(layerA, layerB);
}

} // namespace engine
