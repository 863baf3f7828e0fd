#include "game/rope/RopeCastResult.h"

#include <cmath>

namespace DrawRope {

namespace {

// Ties to even without depending on the floating-point rounding mode.
double RoundHalfEven(double x) {
    double lower = std::floor(x);
    double diff = x - lower;
    if (diff > 0.5) return lower + 1.0;
    if (diff < 0.5) return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

} // namespace

double RopeCastResult::Round(double value) { return RoundHalfEven(value * 1000.0) / 1000.0; }

engine::Vec2 RopeCastResult::Round(engine::Vec2 value) {
    return {static_cast<float>(Round(static_cast<double>(value.x))),
            static_cast<float>(Round(static_cast<double>(value.y)))};
}

} // namespace DrawRope
