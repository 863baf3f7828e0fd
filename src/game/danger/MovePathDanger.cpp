/*
 * Carries the hazard from marker to marker and back to the first, at a speed that doesn't depend
 * on how the markers are spaced. Awake stores the loop's length, Update advances and wraps
 * moveDistance against it, and Path_GetPoint finds the leg that holds that distance.
 */
#include "game/danger/MovePathDanger.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(MovePathDanger, engine::Component);
void MovePathDanger::Reflect(engine::TypeBuilder<MovePathDanger>& t) {
    t.Field("points", &MovePathDanger::points)
        .Field("danger", &MovePathDanger::danger)
        .Field("startPoint", &MovePathDanger::startPoint)
        .Field("velocity", &MovePathDanger::velocity)
        .Field("rotation", &MovePathDanger::rotation);
}

// The index must be below points.size(); an unset marker counts as (0, 0).
engine::Vec2 MovePathDanger::Point(size_t index) const {
    const auto& marker = points[index];
    return marker ? engine::Vec2(marker->transform()->position()) : engine::Vec2{};
}

float MovePathDanger::TotalDistance() const {
    if (points.size() < 2) return 0.0f;
    float total = 0.0f;
    // The modulo adds the closing leg, so sides of 3, 4 and 5 total 12, and two markers 3 apart
    // total 6, there and back.
    for (size_t i = 0; i < points.size(); ++i)
        total += engine::Vec2::Distance(Point(i), Point((i + 1) % points.size()));
    return total;
}

engine::Vec2 MovePathDanger::Path_GetPoint(float distance) const {
    if (points.empty()) return {};
    if (points.size() == 1) return Point(0);
    for (size_t i = 0; i < points.size(); ++i) {
        const engine::Vec2 from = Point(i), to = Point((i + 1) % points.size());
        const float length = engine::Vec2::Distance(from, to);
        // Whole legs are used up until the rest fits in one: on sides 3, 4 and 5, a distance of 5
        // leaves 2, halfway along the second leg. A leg of no length returns its start instead of
        // dividing by zero.
        if (distance <= length) return length > 0.0f ? from + (to - from) * (distance / length) : from;
        distance -= length;
    }
    return Point(points.size() - 1);
}

void MovePathDanger::Awake() {
    totalDistance = TotalDistance();
    moveDistance = totalDistance * startPoint;
}

void MovePathDanger::Update() {
    if (!danger) {
        engine::Destroy(gameObject());
        return;
    }
    if (!DangerObject::IsRunning()) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = danger->transform();
    if (totalDistance != 0.0f) {
        moveDistance += velocity * dt;
        // Keeping the excess makes the passage over the first marker even: on a loop of 12, 12.2
        // becomes 0.2.
        if (moveDistance > totalDistance) moveDistance -= totalDistance;
        const engine::Vec2 p = Path_GetPoint(moveDistance);
        t->SetPosition({p.x, p.y, 0.0f});
    }
    t->Rotate(rotation * dt);
}

} // namespace Tarnwick::Game::Danger
