/*
 * Registers spikes as a hazard with no update step or reflected fields of their own, and looks up
 * their renderer and collider afresh on each call.
 */
#include "game/danger/DangerThorn.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerThorn, DangerObject);
void DangerThorn::Reflect(engine::TypeBuilder<DangerThorn>&) {}

engine::SpriteRenderer* DangerThorn::Render() const { return GetComponent<engine::SpriteRenderer>(); }
engine::BoxCollider2D* DangerThorn::Collider() const { return GetComponent<engine::BoxCollider2D>(); }

} // namespace Tarnwick::Game::Danger
