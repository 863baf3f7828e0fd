/*
 * Keeps a list of timed points behind a moving object and turns it into a ribbon of triangles.
 * LateUpdate advances a private clock, drops expired points and may add one; Draw builds a fresh
 * mesh from what is left. Ages are measured against that clock, not the global time, so points do
 * not age unless Advance runs.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TrailRenderer, engine::Renderer2D);
void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("colorGradient", &TrailRenderer::colorGradient)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("emitting", &TrailRenderer::emitting)
        .Field("useUnscaledTime", &TrailRenderer::useUnscaledTime);
}

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::Advance(float dt) {
    clock_ += std::max(dt, 0.0f);
    // Expiry comes before the emitting test so that a trail that stopped emitting still fades
    // away.
    std::erase_if(points_, [this](const Point& p) { return clock_ - p.time > time; });
    if (!emitting) return;
    Vec2 here = transform()->position();
    float minSqr = minVertexDistance * minVertexDistance;
    if (points_.empty() || (here - points_.back().position).sqrMagnitude() >= minSqr)
        points_.push_back({here, clock_});
}

void TrailRenderer::LateUpdate() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void TrailRenderer::BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) const {
    vertices.clear();
    indices.clear();
    std::vector<Point> path = points_;
    // The strip reaches the object itself, not just the last dropped point.
    if (emitting && !path.empty()) {
        Vec2 here = transform()->position();
        // A point on top of the last one would add a segment with no direction, so it is skipped.
        if ((here - path.back().position).sqrMagnitude() > 1e-10f) path.push_back({here, clock_});
    }
    if (path.size() < 2 || time <= 0) return;
    for (size_t i = 0; i < path.size(); ++i) {
        // End points stand in for their missing neighbour; inner points take the direction from
        // the one before to the one after, which smooths the joints.
        Vec2 prev = path[i > 0 ? i - 1 : i].position;
        Vec2 next = path[i + 1 < path.size() ? i + 1 : i].position;
        Vec2 along = (next - prev).normalized();
        Vec2 normal{-along.y, along.x};
        // With time 0.5, a clock of 2.0 and a point dropped at 1.8, life is 0.4; widths 0.2 to 0
        // then give 0.12, so half is 0.06.
        float life = Mathf::Clamp01((clock_ - path[i].time) / time);
        float half = Mathf::LerpUnclamped(startWidth, endWidth, life) * 0.5f;
        Color c = colorGradient.Evaluate(life);
        vertices.push_back({path[i].position + normal * half, {0, 0}, c});
        vertices.push_back({path[i].position - normal * half, {0, 1}, c});
    }
    for (int i = 0; i + 1 < static_cast<int>(path.size()); ++i) {
        int a = 2 * i;
        // Two triangles fill each segment; for i = 1 they are 2, 3, 5 and 2, 5, 4.
        for (int k : {a, a + 1, a + 3, a, a + 3, a + 2}) indices.push_back(k);
    }
}

void TrailRenderer::Draw(RenderContext& context) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    BuildMesh(vertices, indices);
    if (!indices.empty()) context.DrawTriangles(nullptr, vertices, indices);
}

Rect TrailRenderer::bounds() const {
    if (points_.empty()) return {};
    float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    // Padding by half the larger width makes room for the ribbon's sides.
    float r = std::max(startWidth, endWidth) * 0.5f;
    auto grow = [&](Vec2 p) {
        x0 = std::min(x0, p.x - r);
        y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r);
        y1 = std::max(y1, p.y + r);
    };
    for (const auto& p : points_) grow(p.position);
    grow(transform()->position());
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
