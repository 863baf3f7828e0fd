#pragma once
// Rope routes for the playtester: waypoints just outside the barriers' corners, joined where the handle
// can pass, and the few shortest ways from the burning house's anchor to the safe one.
#include <vector>

#include "engine/core/Math.h"

namespace playtest {

/// A barrier as the handle meets it: a convex outline (corners in order) or a circle.
struct Obstacle {
    std::vector<engine::Vec2> corners;
    engine::Vec2 centre;
    float radius = 0.0f; // > 0: a circle
};

/// The rectangle the handle's target is kept in (the view less the top band, one radius in).
struct PlayArea {
    engine::Vec2 min, max;
    bool Contains(engine::Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

/// What a route may cost besides its length: passing through a hazard's reach.
struct RouteCosts {
    /// Added per hazard a leg sweeps through.
    float hazardPenalty = 4.0f;
    /// The handle's target jumps onto the end point once it comes this close (0: never), and the handle
    /// goes straight there from wherever it is: a leg entering that circle ends in a straight line to the
    /// end, and waypoints inside it are of no use.
    float snapRadius = 0.0f;
    /// The rope's end, the centre of that circle (a route to somewhere else keeps out of the circle).
    engine::Vec2 snapCentre;
};

/// Answers whether the handle can move straight between two points, and how many hazards it passes.
class Clearance {
public:
    virtual ~Clearance() = default;
    virtual bool Clear(engine::Vec2 a, engine::Vec2 b) const = 0;
    virtual bool Free(engine::Vec2 p) const = 0;
    virtual int Hazards(engine::Vec2 a, engine::Vec2 b) const = 0;
};

/// Points `offset` outside each corner (both neighbouring sides that far away) and around circles.
std::vector<engine::Vec2> Waypoints(const std::vector<Obstacle>& obstacles, float offset);

struct Route {
    /// From the handle's start to the end point, inclusive.
    std::vector<engine::Vec2> points;
    float length = 0.0f;
    float cost = 0.0f;
};

/// Up to count loopless routes from start to end through the waypoints, cheapest first.
std::vector<Route> FindRoutes(engine::Vec2 start, engine::Vec2 end,
                              const std::vector<engine::Vec2>& waypoints, const PlayArea& area,
                              const Clearance& clearance, const RouteCosts& costs, int count);

} // namespace playtest
