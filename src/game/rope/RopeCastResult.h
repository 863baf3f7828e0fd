#pragma once
// One point of a swept rope segment: where the rope passes, and whether an obstacle put it there.
#include "engine/core/Math.h"

namespace DrawRope {

class RopeCastResult {
public:
    /// A plain point of the rope (not a bend).
    explicit RopeCastResult(engine::Vec2 point) : point(Round(point)), isHit(false), taget(this->point) {}
    /// A bend made by an obstacle; taget is the end of the cast that hit it.
    RopeCastResult(engine::Vec2 point, engine::Vec2 taget) : point(Round(point)), isHit(true), taget(taget) {}

    engine::Vec2 Point() const { return point; }
    bool IsHit() const { return isHit; }
    engine::Vec2 Taget() const { return taget; }

    /// Each coordinate to three decimals, halves to the even neighbour, so rope points sit on one grid.
    static engine::Vec2 Round(engine::Vec2 value);
    /// One number rounded the same way, in double precision.
    static double Round(double value);

    engine::Vec2 point;
    bool isHit;
    engine::Vec2 taget;
};

} // namespace DrawRope
