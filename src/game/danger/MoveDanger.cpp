/*
 * Moves the hazard along the straight line between two markers, turning back at the ends. Awake
 * measures the track and the starting place once; Update then advances moveDistance and converts
 * it to a position, with the sign of velocity remembering the direction between frames.
 */
#include "game/danger/MoveDanger.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/danger/DangerObject.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(MoveDanger, engine::Component);
void MoveDanger::Reflect(engine::TypeBuilder<MoveDanger>& t) {
    t.Field("pointA", &MoveDanger::pointA)
        .Field("pointB", &MoveDanger::pointB)
        .Field("danger", &MoveDanger::danger)
        .Field("startPoint", &MoveDanger::startPoint)
        .Field("velocity", &MoveDanger::velocity)
        .Field("rotation", &MoveDanger::rotation);
}

namespace {
engine::Vec2 Where(const engine::Ref<engine::SpriteRenderer>& marker) {
    return marker ? engine::Vec2(marker->transform()->position()) : engine::Vec2{};
}
} // namespace

void MoveDanger::Awake() {
    distance = engine::Vec2::Distance(Where(pointA), Where(pointB));
    moveDistance = distance * startPoint;
}

void MoveDanger::Update() {
    if (!danger) {
        // The hazard is gone (an exploded mine): so is its track.
        engine::Destroy(gameObject());
        return;
    }
    if (!DangerObject::IsRunning()) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* t = danger->transform();
    // Coinciding markers give a zero length, which would be divided by below; the hazard then
    // spins on the spot.
    if (distance != 0.0f) {
        // Clamping lands exactly on an end, which the equality tests below rely on: with distance
        // 4, 3.9 plus a step of 0.2 becomes 4, and velocity changes sign.
        moveDistance = std::clamp(moveDistance + velocity * dt, 0.0f, distance);
        const engine::Vec2 a = Where(pointA), b = Where(pointB);
        const engine::Vec2 p = a + (b - a) * (moveDistance / distance);
        t->SetPosition({p.x, p.y, t->position().z});
        if (moveDistance == 0.0f || moveDistance == distance) velocity = -velocity;
    }
    t->Rotate(rotation * dt);
}

} // namespace Tarnwick::Game::Danger
