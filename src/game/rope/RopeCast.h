#pragma once
// Sweeps the rope's last segment from its old place to its new one and turns the obstacles it meets
// into bend points, keeping only the bends a taut rope needs.
#include <vector>

#include "engine/core/Math.h"
#include "game/rope/RopeCastResult.h"

namespace DrawRope {

class RopeCast {
public:
    /// A circle moved from start to end: the bend where it first touches a collider (even one it starts
    /// in), or the plain end point.
    static RopeCastResult RayCast(engine::Vec2 startPoint, engine::Vec2 endPoint, float radius,
                                  int layerMask);

    /// Sweep of one segment onto another.
    static std::vector<RopeCastResult> LineCast(engine::Vec2 oldStartPoint, engine::Vec2 oldEndPoint,
                                                engine::Vec2 newStartPoint, engine::Vec2 newEndPoint,
                                                float radius, int layerMask);
    /// Sweep of a two-leg path (a bend that may unwrap) onto one segment.
    static std::vector<RopeCastResult> LineCast(engine::Vec2 oldStartPoint, engine::Vec2 oldMiddlePoint,
                                                engine::Vec2 oldEndPoint, engine::Vec2 newStartPoint,
                                                engine::Vec2 newEndPoint, float radius, int layerMask);

    /// Drops points closer than minSpace to their successor; the first and last stay.
    static void CollapseSpace(std::vector<RopeCastResult>& points, float minSpace);
    /// Drops middle points of straight runs.
    static void CollapseAlignment(std::vector<RopeCastResult>& points);
    /// Drops bends a straight line between their neighbours does not need.
    static void CollapseRope(std::vector<RopeCastResult>& points);

    /// Whether the directions from C to A and from C to B agree (to a thousandth of a radian).
    static bool CheckAlignment(engine::Vec2 pointA, engine::Vec2 pointB, engine::Vec2 pointC);
    /// Whether C and D lie on opposite sides of the line through A and B; with TowSides, touching the
    /// line counts too.
    static bool CheckIntersecting(engine::Vec2 pointA, engine::Vec2 pointB, engine::Vec2 pointC,
                                  engine::Vec2 pointD, bool TowSides);

    /// Points closer than this count as one.
    static bool Equal(engine::Vec2 a, engine::Vec2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
};

} // namespace DrawRope
