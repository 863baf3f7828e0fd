/*
 * Turns barrier outlines into points a rope can bend round, and picks the cheapest ways from a
 * start to an end through them. Waypoints makes the candidate points. FindRoutes keeps the usable
 * ones as nodes of a graph, start first and end last, asks the Clearance which legs can be passed,
 * and runs Yen's algorithm over repeated Dijkstra searches. A leg that comes near the rope's end
 * may bend there, so that bend is stored beside the graph and put back when node paths become
 * routes. Nothing is kept between calls.
 */
#include "tools/playtest/Routes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <queue>
#include <set>

namespace playtest {

using engine::Vec2;

namespace {

// Marks both a missing edge and a node not reached yet.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Shoelace sum, closed by the modulo: positive when the corners run counterclockwise with y up,
// negative when clockwise.
float SignedArea(const std::vector<Vec2>& c) {
    float a = 0;
    for (size_t i = 0; i < c.size(); ++i) a += Vec2::Cross(c[i], c[(i + 1) % c.size()]);
    return a * 0.5f;
}

// The outside lies right of travel on a counterclockwise outline and left on a clockwise one:
// going (1, 0) counterclockwise gives (0, -1).
Vec2 OutwardNormal(Vec2 from, Vec2 to, bool counterClockwise) {
    Vec2 d = (to - from).normalized();
    return counterClockwise ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x};
}

// Undirected graph as a full cost matrix; FindRoutes writes both halves together. cost and
// viaToEnd are indexed like nodes.
struct Graph {
    std::vector<Vec2> nodes;
    std::vector<std::vector<float>> cost; // kInf: no edge
    /// Where a leg to the end enters the snap circle, when it does so on its way to another waypoint.
    std::vector<std::optional<Vec2>> viaToEnd;
};

// The first point of segment a-b inside the circle, if the segment reaches it (a outside).
std::optional<Vec2> Entry(Vec2 a, Vec2 b, Vec2 centre, float radius) {
    const Vec2 d = b - a, f = a - centre;
    const float A = Vec2::Dot(d, d), B = 2.0f * Vec2::Dot(f, d), C = Vec2::Dot(f, f) - radius * radius;
    // No answer for a leg of almost no length, which would divide by zero, or for one starting
    // inside or on the circle.
    if (A < 1e-8f || C <= 0.0f) return std::nullopt;
    const float disc = B * B - 4.0f * A * C;
    if (disc < 0.0f) return std::nullopt;
    // The smaller root is the way in, the larger the way out. From (-3, 0) to (3, 0) with radius 1
    // about the origin: A = 36, B = -36, C = 8, disc = 144, t = (36 - 12) / 72 = 1/3, so the entry
    // is (-1, 0).
    const float t = (-B - std::sqrt(disc)) / (2.0f * A);
    if (t < 0.0f || t > 1.0f) return std::nullopt;
    return a + d * t;
}

// Cheapest path from 0 to the last node, avoiding banned nodes and edges.
std::vector<int> Cheapest(const Graph& g, const std::vector<bool>& bannedNode,
                          const std::set<std::pair<int, int>>& bannedEdge, int from, int to) {
    const int n = static_cast<int>(g.nodes.size());
    std::vector<float> dist(static_cast<size_t>(n), kInf);
    std::vector<int> prev(static_cast<size_t>(n), -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[static_cast<size_t>(from)] = 0;
    open.push({0, from});
    while (!open.empty()) {
        auto [d, u] = open.top();
        open.pop();
        // A node is pushed again whenever its distance drops, so older, dearer entries stay queued
        // and are skipped here.
        if (d > dist[static_cast<size_t>(u)]) continue;
        if (u == to) break;
        for (int v = 0; v < n; ++v) {
            const float c = g.cost[static_cast<size_t>(u)][static_cast<size_t>(v)];
            if (c == kInf || bannedNode[static_cast<size_t>(v)] || bannedEdge.count({u, v})) continue;
            if (d + c < dist[static_cast<size_t>(v)]) {
                dist[static_cast<size_t>(v)] = d + c;
                prev[static_cast<size_t>(v)] = u;
                open.push({d + c, v});
            }
        }
    }
    if (dist[static_cast<size_t>(to)] == kInf) return {};
    std::vector<int> path;
    for (int v = to; v != -1; v = prev[static_cast<size_t>(v)]) path.push_back(v);
    std::reverse(path.begin(), path.end());
    return path;
}

float PathCost(const Graph& g, const std::vector<int>& p) {
    float c = 0;
    for (size_t i = 1; i < p.size(); ++i)
        c += g.cost[static_cast<size_t>(p[i - 1])][static_cast<size_t>(p[i])];
    return c;
}

} // namespace

std::vector<Vec2> Waypoints(const std::vector<Obstacle>& obstacles, float offset) {
    std::vector<Vec2> out;
    auto add = [&](Vec2 p) {
        for (Vec2 q : out)
            if (Vec2::Distance(p, q) < 0.05f) return;
        out.push_back(p);
    };
    for (const Obstacle& o : obstacles) {
        if (o.radius > 0) {
            // Eight points whose joining legs stay outside the circle by the offset.
            const int sides = 8;
            // The middle of a polygon's side is nearer the centre than its corners, by a factor of
            // cos(pi / 8). With radius 0.7 and offset 0.3 the points sit at about 1.082, and legs
            // between neighbours come no closer than 1.
            const float reach = (o.radius + offset) / std::cos(engine::Mathf::PI / sides);
            for (int k = 0; k < sides; ++k) {
                const float a = 2.0f * engine::Mathf::PI * static_cast<float>(k) / sides;
                add(o.centre + Vec2{std::cos(a), std::sin(a)} * reach);
            }
            continue;
        }
        const auto& c = o.corners;
        if (c.size() < 3) continue;
        const bool ccw = SignedArea(c) > 0;
        for (size_t i = 0; i < c.size(); ++i) {
            const Vec2 before = c[(i + c.size() - 1) % c.size()], at = c[i], after = c[(i + 1) % c.size()];
            const Vec2 n1 = OutwardNormal(before, at, ccw), n2 = OutwardNormal(at, after, ccw);
            const float dot = Vec2::Dot(n1, n2);
            // The divisor below nears zero as the sides fold back on each other: at -0.9 the point
            // would already sit about 4.5 offsets from the corner.
            if (dot < -0.9f) continue; // a needle point: no useful corner
            // For a right angle at (0, 0) with normals (1, 0) and (0, 1) and offset 0.5, dot is 0
            // and the point is (0.5, 0.5).
            add(at + (n1 + n2) * (offset / (1.0f + dot)));
        }
    }
    return out;
}

std::vector<Route> FindRoutes(Vec2 start, Vec2 end, const std::vector<Vec2>& waypoints, const PlayArea& area,
                              const Clearance& clearance, const RouteCosts& costs, int count) {
    Graph g;
    g.nodes.push_back(start);
    const float snap = costs.snapRadius;
    const Vec2 centre = costs.snapCentre;
    // Only a route to the rope's own end may enter the snap circle; for another end, legs through
    // it are dropped below.
    const bool toRopeEnd = snap > 0.0f && Vec2::Distance(end, centre) < 1e-4f;
    // Waypoints inside the snap circle are never reached (the target jumps to the end), but a leg aimed at
    // one shows where the handle may enter the circle.
    std::vector<Vec2> aims;
    for (Vec2 w : waypoints) {
        if (!area.Contains(w) || !clearance.Free(w)) continue;
        if (snap > 0.0f && Vec2::Distance(w, centre) < snap)
            aims.push_back(w);
        else
            g.nodes.push_back(w);
    }
    g.nodes.push_back(end);
    const size_t n = g.nodes.size();
    g.cost.assign(n, std::vector<float>(n, kInf));
    g.viaToEnd.assign(n, std::nullopt);
    auto legCost = [&](Vec2 a, Vec2 b) {
        // A hazard swept by two legs is charged on both. With a penalty of 4, a 3-unit leg through
        // two hazards costs 11.
        return Vec2::Distance(a, b) + costs.hazardPenalty * static_cast<float>(clearance.Hazards(a, b));
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (!clearance.Clear(g.nodes[i], g.nodes[j])) continue;
            // A leg between two waypoints through the snap circle would end at the end point instead.
            if (snap > 0.0f && (j + 1 < n || !toRopeEnd) && Entry(g.nodes[i], g.nodes[j], centre, snap))
                continue;
            g.cost[i][j] = g.cost[j][i] = legCost(g.nodes[i], g.nodes[j]);
        }
    if (toRopeEnd) {
        // A leg toward any waypoint that passes into the snap circle goes on straight to the end.
        const size_t e = n - 1;
        // Targets begin with the nodes in their own order, so equal i and j below mean the same
        // node; the aims follow.
        std::vector<Vec2> targets(g.nodes.begin(), g.nodes.begin() + static_cast<long>(e));
        targets.insert(targets.end(), aims.begin(), aims.end());
        for (size_t i = 0; i < e; ++i)
            for (size_t j = 0; j < targets.size(); ++j) {
                if (i == j) continue;
                const std::optional<Vec2> p = Entry(g.nodes[i], targets[j], end, snap);
                if (!p || !clearance.Clear(g.nodes[i], *p) || !clearance.Clear(*p, end)) continue;
                const float c = legCost(g.nodes[i], *p) + legCost(*p, end);
                // Also true when the straight leg is blocked, its cost still being infinite. The
                // bend must change together with the cost, or the route's points would not match
                // its price.
                if (c < g.cost[i][e]) {
                    g.cost[i][e] = g.cost[e][i] = c;
                    g.viaToEnd[i] = p;
                }
            }
    }

    // Yen's k shortest loopless paths.
    const int from = 0, to = static_cast<int>(n) - 1;
    std::vector<std::vector<int>> found;
    std::vector<bool> none(n, false);
    std::vector<int> first = Cheapest(g, none, {}, from, to);
    if (first.empty()) return {};
    found.push_back(first);
    std::vector<std::pair<float, std::vector<int>>> candidates;
    while (static_cast<int>(found.size()) < count) {
        const std::vector<int>& last = found.back();
        // Keeps the path up to node i and searches the rest afresh. With 0-1-3 found, i = 0 bans
        // edge 0-1; i = 1 keeps 0-1 and bans edge 1-3 and node 0.
        for (size_t i = 0; i + 1 < last.size(); ++i) {
            std::vector<int> root(last.begin(), last.begin() + static_cast<long>(i) + 1);
            std::set<std::pair<int, int>> bannedEdge;
            for (const auto& p : found)
                if (p.size() > i && std::equal(root.begin(), root.end(), p.begin()))
                    bannedEdge.insert({p[i], p[i + 1]});
            std::vector<bool> bannedNode(n, false);
            // Earlier root nodes are closed to the spur, which keeps the joined path free of
            // loops.
            for (size_t k = 0; k < i; ++k) bannedNode[static_cast<size_t>(root[k])] = true;
            std::vector<int> spur = Cheapest(g, bannedNode, bannedEdge, root.back(), to);
            if (spur.empty()) continue;
            std::vector<int> whole = root;
            // The spur starts with the root's last node, so its first entry is skipped.
            whole.insert(whole.end(), spur.begin() + 1, spur.end());
            bool known =
                std::any_of(found.begin(), found.end(), [&](auto& p) { return p == whole; }) ||
                std::any_of(candidates.begin(), candidates.end(), [&](auto& c) { return c.second == whole; });
            if (!known) candidates.push_back({PathCost(g, whole), whole});
        }
        if (candidates.empty()) break;
        // Candidates not chosen stay for later rounds, so paths are found in order of rising cost.
        auto best = std::min_element(candidates.begin(), candidates.end(),
                                     [](auto& a, auto& b) { return a.first < b.first; });
        found.push_back(best->second);
        candidates.erase(best);
    }

    std::vector<Route> routes;
    for (const auto& p : found) {
        Route r;
        for (size_t k = 0; k < p.size(); ++k) {
            const size_t v = static_cast<size_t>(p[k]);
            // The bend belongs to the leg into the end, so it goes in just before the last node
            // and counts in the length.
            if (k + 1 == p.size() && k > 0 && g.viaToEnd[static_cast<size_t>(p[k - 1])])
                r.points.push_back(*g.viaToEnd[static_cast<size_t>(p[k - 1])]);
            r.points.push_back(g.nodes[v]);
        }
        for (size_t i = 1; i < r.points.size(); ++i) r.length += Vec2::Distance(r.points[i - 1], r.points[i]);
        r.cost = PathCost(g, p);
        routes.push_back(std::move(r));
    }
    return routes;
}

} // namespace playtest
