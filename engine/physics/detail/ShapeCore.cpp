#include "engine/physics/detail/ShapeCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

// Doubles inside: hits must land on the exact outline, and the inputs are floats anyway.
namespace {

// Left uninitialised by default: cores of sixteen points are built for every candidate of every cast.
struct D2 {
    double x, y;
    D2() = default;
    D2(double x_, double y_) : x(x_), y(y_) {}
    explicit D2(Vec2 v) : x(v.x), y(v.y) {}
    D2 operator+(D2 o) const { return {x + o.x, y + o.y}; }
    D2 operator-(D2 o) const { return {x - o.x, y - o.y}; }
    D2 operator*(double s) const { return {x * s, y * s}; }
    Vec2 f() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};
double Dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
double Cross(D2 a, D2 b) { return a.x * b.y - a.y * b.x; }
double Len(D2 a) { return std::sqrt(Dot(a, a)); }

// Entry times this far below zero are rounding of a start that touches the shape.
constexpr double kTimeSlop = 1e-9;

/// The convex core a cast is tested against (a Minkowski difference), as doubles.
struct Core {
    D2 v[16];
    int n;
    double r;
};

// Monotone chain; drops collinear points, keeps counter-clockwise order.
void Hull(D2* pts, int n, Core& out) {
    // At most sixteen points: an insertion sort is cheaper than a general one, and as equal points are equal
    // in both coordinates, any order of them gives the same hull.
    for (int i = 1; i < n; ++i) {
        D2 p = pts[i];
        int j = i;
        for (; j > 0 && (p.x < pts[j - 1].x || (p.x == pts[j - 1].x && p.y < pts[j - 1].y)); --j)
            pts[j] = pts[j - 1];
        pts[j] = p;
    }
    D2 h[34];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross(h[k - 1] - h[k - 2], pts[i] - h[k - 2]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && Cross(h[k - 1] - h[k - 2], pts[i] - h[k - 2]) <= 0) --k;
        h[k++] = pts[i];
    }
    out.n = std::max(1, k - 1);
    if (n == 1) out.n = 1;
    for (int i = 0; i < out.n; ++i) out.v[i] = h[i];
}

/// target ⊕ (−cast): the set of centres at which the cast shape meets the target.
void MinkowskiCore(const ShapeCore& cast, const ShapeCore& target, Core& out) {
    out.r = static_cast<double>(cast.radius) + target.radius;
    if (cast.count == 1 && cast.points[0].x == 0.0f && cast.points[0].y == 0.0f) {
        out.n = target.count;
        for (int i = 0; i < target.count; ++i) out.v[i] = D2(target.points[i]);
        return;
    }
    D2 pts[16];
    int n = 0;
    for (int j = 0; j < target.count; ++j)
        for (int i = 0; i < cast.count; ++i) pts[n++] = D2(target.points[j]) - D2(cast.points[i]);
    Hull(pts, n, out);
}

/// The x and y ranges of a shape's points, and whether every corner of that box is one of them (an upright
/// box, an upright or level segment, a point).
struct Span {
    float x0, x1, y0, y1;
    bool corners;
};

Span SpanOf(const ShapeCore& s) {
    Span b{s.points[0].x, s.points[0].x, s.points[0].y, s.points[0].y, false};
    for (int i = 1; i < s.count; ++i) {
        b.x0 = std::min(b.x0, s.points[i].x);
        b.x1 = std::max(b.x1, s.points[i].x);
        b.y0 = std::min(b.y0, s.points[i].y);
        b.y1 = std::max(b.y1, s.points[i].y);
    }
    unsigned seen = 0;
    for (int i = 0; i < s.count; ++i) {
        const Vec2 p = s.points[i];
        const bool left = p.x == b.x0, right = p.x == b.x1, low = p.y == b.y0, high = p.y == b.y1;
        // Corner bits: left low, right low, left high, right high. A point of a flat box stands for the two
        // corners it shares.
        const unsigned sides = (left ? 1u : 0u) | (right ? 2u : 0u);
        if (!sides || !(low || high)) return b;
        seen |= (low ? sides : 0u) | (high ? sides << 2 : 0u);
    }
    b.corners = seen == 0xFu;
    return b;
}

/// The hull MinkowskiCore would make, found without sorting for the common case of an upright box against an
/// upright segment or a point (people on the ground): the differences then lie on two vertical lines, which
/// the sorted walk turns into exactly their bounding box's four corners from its lowest left one. Rounding
/// keeps the order of differences, so the corners are the extreme differences themselves. Anything else, or a
/// box that rounding flattens, is left to the walk.
bool UprightCore(const ShapeCore& cast, const ShapeCore& target, Core& out) {
    const bool boxCast = cast.count == 4, boxTarget = target.count == 4;
    if (boxCast == boxTarget) return false;
    // MinkowskiCore takes a point cast at the origin's target as it stands, not as a hull.
    if (cast.count == 1 && cast.points[0].x == 0.0f && cast.points[0].y == 0.0f) return false;
    const ShapeCore& other = boxCast ? target : cast;
    if (other.count == 2 ? other.points[0].x != other.points[1].x : other.count != 1) return false;
    const Span t = SpanOf(target), c = SpanOf(cast);
    if (!t.corners || !c.corners) return false;
    const double x0 = static_cast<double>(t.x0) - c.x1, x1 = static_cast<double>(t.x1) - c.x0;
    const double y0 = static_cast<double>(t.y0) - c.y1, y1 = static_cast<double>(t.y1) - c.y0;
    if (!(x0 < x1) || !(y0 < y1)) return false;
    out.n = 4;
    out.v[0] = {x0, y0};
    out.v[1] = {x1, y0};
    out.v[2] = {x1, y1};
    out.v[3] = {x0, y1};
    return true;
}

D2 ClosestOnSegment(D2 a, D2 b, D2 p) {
    D2 e = b - a;
    double ee = Dot(e, e);
    if (ee <= 0) return a;
    double t = std::clamp(Dot(p - a, e) / ee, 0.0, 1.0);
    return a + e * t;
}

/// CoreDistance without the nearest point, for the overlap test: the depth only once inside, and squared
/// distances with one root at the end (the root is monotonic, so it gives the same value).
double CoreDistanceOnly(const Core& c, D2 p) {
    if (c.n == 1) return Len(p - c.v[0]);
    if (c.n >= 3) {
        bool inside = true, anyEdge = false;
        for (int k = 0; k < c.n && inside; ++k) {
            D2 a = c.v[k], b = c.v[(k + 1) % c.n];
            D2 e = b - a;
            double l = Len(e);
            if (l <= 0) continue;
            anyEdge = true;
            if (Cross(e, p - a) / l < 0) inside = false;
        }
        if (inside && anyEdge) {
            double depth = std::numeric_limits<double>::infinity();
            for (int k = 0; k < c.n; ++k) {
                D2 a = c.v[k], b = c.v[(k + 1) % c.n];
                D2 e = b - a;
                double l = Len(e);
                if (l <= 0) continue;
                depth = std::min(depth, Cross(e, p - a) / l);
            }
            return -depth;
        }
    }
    double best = std::numeric_limits<double>::infinity();
    int edges = c.n == 2 ? 1 : c.n;
    for (int k = 0; k < edges; ++k) {
        D2 d = p - ClosestOnSegment(c.v[k], c.v[(k + 1) % c.n], p);
        best = std::min(best, Dot(d, d));
    }
    return std::sqrt(best);
}

/// Distance from p to the core polygon (not counting the radius); negative depth when inside.
double CoreDistance(const Core& c, D2 p, D2* nearest = nullptr) {
    if (c.n == 1) {
        if (nearest) *nearest = c.v[0];
        return Len(p - c.v[0]);
    }
    if (c.n >= 3) {
        bool inside = true, anyEdge = false;
        double depth = std::numeric_limits<double>::infinity();
        for (int k = 0; k < c.n; ++k) {
            D2 a = c.v[k], b = c.v[(k + 1) % c.n];
            D2 e = b - a;
            double l = Len(e);
            if (l <= 0) continue;
            anyEdge = true;
            double s = Cross(e, p - a) / l; // > 0 on the inner side of a CCW edge
            if (s < 0) inside = false;
            depth = std::min(depth, s);
        }
        if (inside && anyEdge) {
            if (nearest) *nearest = p;
            return -depth;
        }
    }
    double best = std::numeric_limits<double>::infinity();
    int edges = c.n == 2 ? 1 : c.n;
    for (int k = 0; k < edges; ++k) {
        D2 q = ClosestOnSegment(c.v[k], c.v[(k + 1) % c.n], p);
        double d = Len(p - q);
        if (d < best) {
            best = d;
            if (nearest) *nearest = q;
        }
    }
    return best;
}

Core ToCore(const ShapeCore& s) {
    Core c;
    c.n = s.count;
    c.r = s.radius;
    for (int i = 0; i < s.count; ++i) c.v[i] = D2(s.points[i]);
    return c;
}

/// First time the ray o + u t (t ≥ 0) enters the rounded core, with the outward normal there.
bool RayEntry(const Core& c, D2 o, D2 u, double& tHit, D2& normal) {
    tHit = std::numeric_limits<double>::infinity();
    if (c.n >= 2) {
        int edges = c.n == 2 ? 2 : c.n;
        for (int k = 0; k < edges; ++k) {
            D2 a = c.v[k], b = c.v[(k + 1) % c.n];
            D2 e = b - a;
            double l = Len(e);
            if (l <= 0) continue;
            D2 n{e.y / l, -e.x / l};
            double dn = Dot(u, n);
            if (dn >= 0) continue;
            double t = (Dot(n, a) + c.r - Dot(n, o)) / dn;
            if (t < -kTimeSlop) continue;
            t = std::max(t, 0.0);
            double s = Dot(o + u * t - a, e) / l;
            if (s < -1e-12 || s > l + 1e-12) continue;
            if (t < tHit) {
                tHit = t;
                normal = n;
            }
        }
    }
    if (c.r > 0) {
        for (int k = 0; k < c.n; ++k) {
            D2 m = o - c.v[k];
            double b = Dot(m, u);
            double cc = Dot(m, m) - c.r * c.r;
            if (cc > 0 && b > 0) continue;
            double disc = b * b - cc;
            if (disc < 0) continue;
            double t = -b - std::sqrt(disc);
            if (t < -kTimeSlop) continue;
            t = std::max(t, 0.0);
            if (t < tHit) {
                tHit = t;
                D2 p = o + u * t - c.v[k];
                double pl = Len(p);
                normal = pl > 0 ? p * (1.0 / pl) : u * -1.0;
            }
        }
    }
    return std::isfinite(tHit);
}

/// Where a polygon cast shape meets the target: the middle of the two touching features.
D2 ContactPoint(const ShapeCore& cast, D2 centre, const ShapeCore& target, D2 n) {
    D2 tangent{-n.y, n.x};
    const double tol = 1e-6;
    double tMax = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < target.count; ++i) tMax = std::max(tMax, Dot(D2(target.points[i]), n));
    double aLo = std::numeric_limits<double>::infinity(), aHi = -aLo;
    for (int i = 0; i < target.count; ++i) {
        D2 p(target.points[i]);
        if (Dot(p, n) < tMax - tol) continue;
        aLo = std::min(aLo, Dot(p, tangent));
        aHi = std::max(aHi, Dot(p, tangent));
    }
    double sMin = std::numeric_limits<double>::infinity();
    for (int i = 0; i < cast.count; ++i) sMin = std::min(sMin, Dot(D2(cast.points[i]), n));
    double bLo = std::numeric_limits<double>::infinity(), bHi = -bLo;
    for (int i = 0; i < cast.count; ++i) {
        D2 p = centre + D2(cast.points[i]);
        if (Dot(D2(cast.points[i]), n) > sMin + tol) continue;
        bLo = std::min(bLo, Dot(p, tangent));
        bHi = std::max(bHi, Dot(p, tangent));
    }
    double lo = std::max(aLo, bLo), hi = std::min(aHi, bHi);
    double mid = lo <= hi ? 0.5 * (lo + hi) : (aHi < bLo ? 0.5 * (aHi + bLo) : 0.5 * (bHi + aLo));
    return n * (tMax + target.radius) + tangent * mid;
}

} // namespace

void ShapeCore::Bounds(Vec2& lo, Vec2& hi) const {
    lo = hi = points[0];
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
    }
    lo -= Vec2{radius, radius};
    hi += Vec2{radius, radius};
}

ShapeCore ShapeCore::Translated(Vec2 by) const {
    ShapeCore s = *this;
    for (int i = 0; i < count; ++i) s.points[i] += by;
    return s;
}

bool CastShape(const ShapeCore& cast, Vec2 origin, Vec2 direction, float length, const ShapeCore& target,
               CastHit& out) {
    Core m;
    MinkowskiCore(cast, target, m);
    D2 o(origin), u(direction);
    D2 nearest;
    double sd = CoreDistance(m, o, &nearest) - m.r;
    if (sd < 0) {
        out.startedInside = true;
        out.distance = 0.0f;
        out.normal = -direction;
        out.centroid = origin;
        out.point = ClosestPoint(target, origin);
        return true;
    }
    if (length <= 0.0f || (u.x == 0 && u.y == 0)) return false;
    double t;
    D2 n{0, 0};
    if (!RayEntry(m, o, u, t, n) || t > length) return false;
    D2 c = o + u * t;
    bool round = cast.count == 1;
    D2 contact = round ? c + D2(cast.points[0]) - n * cast.radius : ContactPoint(cast, c, target, n);
    out.startedInside = false;
    out.distance = static_cast<float>(t);
    out.normal = n.f();
    out.point = (contact + n * kContactGap).f();
    out.centroid = (c + n * kContactGap).f();
    return true;
}

bool Overlaps(const ShapeCore& a, const ShapeCore& b) {
    Core m;
    // Which of two equal differences the walk keeps can differ from UprightCore's only in the sign of a zero,
    // which the test does not see (a cast's normal could, so casts always walk).
    m.r = static_cast<double>(a.radius) + b.radius;
    if (!UprightCore(a, b, m)) MinkowskiCore(a, b, m);
    return CoreDistanceOnly(m, D2{0, 0}) - m.r < 0;
}

float SignedDistance(const ShapeCore& shape, Vec2 p) {
    return static_cast<float>(CoreDistance(ToCore(shape), D2(p)) - shape.radius);
}

Vec2 ClosestPoint(const ShapeCore& shape, Vec2 p) {
    Core c = ToCore(shape);
    D2 q;
    double d = CoreDistance(c, D2(p), &q);
    if (d <= c.r) return p;
    D2 dir = (D2(p) - q) * (1.0 / d);
    return (q + dir * c.r).f();
}

} // namespace engine::detail
