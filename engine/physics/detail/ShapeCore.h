#pragma once
// A collider's exact shape in world units, and the exact casts and overlap tests on it.
#include "engine/core/Math.h"

namespace engine::detail {

/// A point, segment or convex polygon (counter-clockwise) grown by a radius: circles, capsules and boxes.
struct ShapeCore {
    Vec2 points[4];
    int count = 0;
    float radius = 0.0f;

    void Bounds(Vec2& lo, Vec2& hi) const;
    /// The shape moved by an offset.
    ShapeCore Translated(Vec2 by) const;
};

/// Distance a hit is kept clear of the surface, so a shape placed there does not start the next cast
/// inside the collider through float rounding.
inline constexpr float kContactGap = 2e-5f;

struct CastHit {
    float distance = 0.0f;
    Vec2 point;
    Vec2 normal;
    Vec2 centroid;
    bool startedInside = false;
};

/// Sweeps `cast` (its points relative to its own centre) from origin along the unit direction over
/// length. A shape that starts inside the target hits at distance 0 with the normal against the motion.
bool CastShape(const ShapeCore& cast, Vec2 origin, Vec2 direction, float length, const ShapeCore& target,
               CastHit& out);
/// True when the two shapes share area (touching edges do not count).
bool Overlaps(const ShapeCore& a, const ShapeCore& b);
/// Distance from a point to the shape's outline; negative inside.
float SignedDistance(const ShapeCore& shape, Vec2 p);
/// The point of the shape nearest p (p itself when it lies inside).
Vec2 ClosestPoint(const ShapeCore& shape, Vec2 p);

} // namespace engine::detail
