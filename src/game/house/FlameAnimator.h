#pragma once
// Animates a fire: steps the sprite renderer on its object through flame pictures and lets the flame
// sway and breathe a little, so no two fires flicker in step.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace Tarnwick::Game::House {

class FlameAnimator : public engine::Component {
public:
    ENGINE_REFLECT(FlameAnimator);

    /// Index of the picture shown now.
    int Frame() const { return frame; }
    int FrameCount() const { return static_cast<int>(frames.size()); }

    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    std::vector<std::shared_ptr<engine::Sprite>> frames;
    float framesPerSecond = 10.0f;
    /// Largest relative change of the flame's height while it breathes.
    float flicker = 0.08f;
    /// Largest sway either side, in degrees.
    float sway = 3.0f;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vec3 baseScale{1, 1, 1};
    float baseRotation = 0.0f;
    bool haveBase = false;
    float clock = 0.0f;
    float phase = 0.0f;
    int frame = 0;
};

} // namespace Tarnwick::Game::House
