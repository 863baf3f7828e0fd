/*
 * Works out how a rope bends when it is moved from an old path to a new straight line across
 * barriers. Sweep walks both paths together, casts a circle from each old point to its new
 * counterpart and collects the contacts as bends. Three passes then thin the list, in order:
 * points too close together, points in a straight line, and bends that a shortcut makes needless.
 * The side-of-line test serves the last pass and also Rope's decision to open a bend.
 */
#include "game/rope/RopeCast.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.h"

namespace DrawRope {

using engine::Vec2;

namespace {

// Rounding to the 0.001 grid moves a point up to 0.0007; a bend placed this much further out can never
// land inside its obstacle's reach, where the next sweep would find it again at once.
constexpr float kRoundingClearance = 0.001f;

// Ties to even, as the rope's rounding everywhere.
long long RoundToIntEven(float value) {
    // Examples: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2, since its floor, -3, is odd.
    double x = static_cast<double>(value);
    double lower = std::floor(x);
    double diff = x - lower;
    double r =
        diff > 0.5 ? lower + 1 : (diff < 0.5 ? lower : (std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1));
    return static_cast<long long>(r);
}

// The point at distance t from a toward b; exactly b at the end.
Vec2 Along(Vec2 a, Vec2 b, float length, float t) {
    // Tested first, so a path of zero length yields b and never reaches the division.
    if (t >= length) return b;
    if (t <= 0 || length <= 0) return a;
    return a + (b - a) * (t / length);
}

// The shared sweep: oldAt(t1) and newAt(t2) walk the old and the new path in radius steps.
template <typename OldAt>
std::vector<RopeCastResult> Sweep(const OldAt& oldAt, float d1, Vec2 newStartPoint, Vec2 newEndPoint,
                                  float radius, int layerMask) {
    float d2 = Vec2::Distance(newStartPoint, newEndPoint);
    std::vector<RopeCastResult> list;
    // A radius of 0 would never advance.
    const float step = radius > 0 ? radius : std::max(d1, d2) + 1.0f;
    float t1 = 0, t2 = 0;
    while (true) {
        Vec2 a = oldAt(t1);
        Vec2 b = Along(newStartPoint, newEndPoint, d2, t2);
        // A clear probe in the middle adds nothing; only the outermost ones add the new ends. If
        // an outermost probe hits, its bend takes the place of that end.
        RopeCastResult r = RopeCast::RayCast(a, b, radius, layerMask);
        // The exact comparison works because std::min below sets each distance to d1 or d2 itself.
        // When both paths have zero length, the first probe is also the last and the list holds a
        // single point.
        const bool atEnd = t1 == d1 && t2 == d2;
        if (r.IsHit()) {
            list.push_back(r);
        } else if (t1 == 0 && t2 == 0) {
            list.emplace_back(newStartPoint);
        } else if (atEnd) {
            list.emplace_back(newEndPoint);
        }
        if (atEnd) break;
        // The shorter path waits at its end while the other finishes. With lengths 1 and 0.5 and
        // step 0.2, the new path stands at 0.5 from the third step on.
        t1 = std::min(t1 + step, d1);
        t2 = std::min(t2 + step, d2);
    }
    RopeCast::CollapseSpace(list, radius);
    RopeCast::CollapseAlignment(list);
    RopeCast::CollapseRope(list);
    return list;
}

} // namespace

RopeCastResult RopeCast::RayCast(Vec2 startPoint, Vec2 endPoint, float radius, int layerMask) {
    // Where a point has not moved there is no direction to cast in, so it counts as clear.
    if (!Equal(startPoint, endPoint)) {
        Vec2 d = endPoint - startPoint;
        float distance = d.magnitude();
        engine::RaycastHit2D hit =
            engine::Physics2D::CircleCast(startPoint, radius, d / distance, distance, layerMask);
        if (hit.collider) {
            Vec2 normal = hit.normal.normalized();
            // Starting inside, the engine reports the normal against the motion, which for a circle
            // leaving the obstacle points into it; the bend belongs where the circle touches the
            // obstacle, away from the obstacle's nearest point.
            if (hit.fraction <= 0 && !Equal(hit.point, startPoint))
                normal = (startPoint - hit.point).normalized();
            // The bend is the circle's centre, not the contact: contact at x = 1, normal (-1, 0)
            // and radius 0.05 put it at x = 0.949. endPoint goes along as the target CollapseRope
            // later compares against.
            return RopeCastResult(hit.point + normal * (radius + kRoundingClearance), endPoint);
        }
    }
    return RopeCastResult(endPoint);
}

std::vector<RopeCastResult> RopeCast::LineCast(Vec2 oldStartPoint, Vec2 oldEndPoint, Vec2 newStartPoint,
                                               Vec2 newEndPoint, float radius, int layerMask) {
    // An unmoved segment keeps its straight line without any casts.
    if (Equal(oldStartPoint, newStartPoint) && Equal(oldEndPoint, newEndPoint))
        return {RopeCastResult(newStartPoint), RopeCastResult(newEndPoint)};
    float d1 = Vec2::Distance(oldStartPoint, oldEndPoint);
    return Sweep([&](float t) { return Along(oldStartPoint, oldEndPoint, d1, t); }, d1, newStartPoint,
                 newEndPoint, radius, layerMask);
}

std::vector<RopeCastResult> RopeCast::LineCast(Vec2 oldStartPoint, Vec2 oldMiddlePoint, Vec2 oldEndPoint,
                                               Vec2 newStartPoint, Vec2 newEndPoint, float radius,
                                               int layerMask) {
    // Unmoved ends are not enough here: a bent old path still sweeps the area between the bend and
    // the straight line, unless the middle lies on one of the ends.
    if (Equal(oldStartPoint, newStartPoint) && Equal(oldEndPoint, newEndPoint) &&
        (Equal(oldMiddlePoint, oldStartPoint) || Equal(oldMiddlePoint, oldEndPoint)))
        return {RopeCastResult(newStartPoint), RopeCastResult(newEndPoint)};
    float leg1 = Vec2::Distance(oldStartPoint, oldMiddlePoint);
    float leg2 = Vec2::Distance(oldMiddlePoint, oldEndPoint);
    float d1 = leg1 + leg2;
    // Distance runs through both legs: with legs 2 and 3, t = 3 lies 1 along the second.
    auto oldAt = [&](float t) {
        if (t >= d1) return oldEndPoint;
        if (t <= leg1) return Along(oldStartPoint, oldMiddlePoint, leg1, t);
        return Along(oldMiddlePoint, oldEndPoint, leg2, t - leg1);
    };
    return Sweep(oldAt, d1, newStartPoint, newEndPoint, radius, layerMask);
}

// Thins out neighbours closer than minSpace but keeps the first and last points, so a list of two
// stays as it is. After an erase the index stays put to test the new neighbour.
void RopeCast::CollapseSpace(std::vector<RopeCastResult>& points, float minSpace) {
    if (points.size() < 2) return;
    size_t i = 0;
    while (true) {
        size_t count = points.size();
        if (Vec2::Distance(points[i].Point(), points[i + 1].Point()) >= minSpace) {
            if (i + 1 >= count - 1) return;
            ++i;
            continue;
        }
        if (i == 0) {
            if (count == 2) return;
            points.erase(points.begin() + 1);
        } else if (i >= count - 2) {
            points.erase(points.begin() + static_cast<long>(i));
        } else {
            // Of two close inner points, the one nearer its outer neighbour goes. For points at 0,
            // 1, 1.02 and 3 along a line, the gaps are 1 and 1.98, so the point at 1 is removed.
            float before = Vec2::Distance(points[i - 1].Point(), points[i].Point());
            float after = Vec2::Distance(points[i + 1].Point(), points[i + 2].Point());
            points.erase(points.begin() + static_cast<long>(before < after ? i : i + 1));
        }
        if (i >= points.size() - 1) return;
    }
}

bool RopeCast::CheckAlignment(Vec2 pointA, Vec2 pointB, Vec2 pointC) {
    Vec2 a = pointA - pointC, b = pointB - pointC;
    return RoundToIntEven(std::atan2(a.y, a.x) * 1000.0f) == RoundToIntEven(std::atan2(b.y, b.x) * 1000.0f);
}

void RopeCast::CollapseAlignment(std::vector<RopeCastResult>& points) {
    if (points.size() < 3) return;
    size_t i = 0;
    while (true) {
        if (CheckAlignment(points[i].Point(), points[i + 1].Point(), points[i + 2].Point())) {
            // The middle point goes and the index stays, so a long straight run shrinks step by
            // step.
            points.erase(points.begin() + static_cast<long>(i + 1));
            if (i + 2 >= points.size()) return;
        } else {
            if (i + 1 >= points.size() - 2) return;
            ++i;
        }
    }
}

// Tells whether C and D lie on opposite sides of the endless line through A and B, not just the
// stretch between them. TowSides makes a point on the line count as crossing; otherwise it does
// not.
bool RopeCast::CheckIntersecting(Vec2 pointA, Vec2 pointB, Vec2 pointC, Vec2 pointD, bool TowSides) {
    // The line's equation in single precision, as the rope's points are floats.
    const float ab = pointA.y - pointB.y;
    const float ba = pointB.x - pointA.x;
    const float c = -pointA.y * ba - pointA.x * ab;
    // The sign gives the side. For A (0, 0) and B (1, 0) the value is simply y, so points at y = 1
    // and y = -1 multiply to -1 and cross.
    const float f1 = ab * pointC.x + ba * pointC.y + c;
    const float f2 = ab * pointD.x + ba * pointD.y + c;
    const float r1 = static_cast<float>(RopeCastResult::Round(static_cast<double>(f1)));
    const float r2 = static_cast<float>(RopeCastResult::Round(static_cast<double>(f2)));
    if (TowSides && (r1 == 0 || r2 == 0)) return true;
    return r1 * r2 < 0;
}

void RopeCast::CollapseRope(std::vector<RopeCastResult>& points) {
    if (points.size() < 3) return;
    for (size_t i = 0;; ++i) {
        // The final point is never joined straight to the first.
        size_t last = i == 0 ? points.size() - 2 : points.size() - 1;
        for (size_t k = i + 2; k <= last; ++k) {
            for (size_t j = i + 1; j < k;) {
                // The line from i to k is a possible shortcut past bend j. With i at (0, 0), k at
                // (4, 0) and j at (2, 1), a target at (2, -1) lies across the line and keeps the
                // bend; one at (2, 3) lies on the same side, so the bend goes.
                if (CheckIntersecting(points[i].Point(), points[k].Point(), points[j].Point(),
                                      points[j].Taget(), true)) {
                    ++j;
                } else {
                    points.erase(points.begin() + static_cast<long>(j));
                    // The erase shifts everything behind j down by one, so k and last follow to
                    // keep naming the same points, and j already names the next bend.
                    --k;
                    --last;
                }
            }
        }
        if (i + 1 >= points.size() - 2) break;
    }
}

} // namespace DrawRope
