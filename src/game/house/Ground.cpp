/*
 * Gives ground surfaces a shared way to change their platform picture, which does nothing on an
 * object without a sprite renderer.
 */
#include "game/house/Ground.h"

#include "engine/render/SpriteRenderer.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(Ground, engine::Component);
void Ground::Reflect(engine::TypeBuilder<Ground>&) {}

void Ground::SetPlatform(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sprite);
}

} // namespace Tarnwick::Game
