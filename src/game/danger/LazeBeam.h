#pragma once
// What both laser emitters share: measuring the beam against barriers, sizing its collider and pictures,
// and cycling the beam's pictures.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class BoxCollider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace Tarnwick::Game::Danger {

struct LazeBeam {
    /// The beam's renderers: the beam itself and its two glows (any may be missing).
    engine::SpriteRenderer* beam = nullptr;
    engine::SpriteRenderer* glowTop = nullptr;
    engine::SpriteRenderer* glowBot = nullptr;
    engine::BoxCollider2D* box = nullptr;

    /// The longest a beam reaches: the camera frame's width plus height, or 15 without one.
    static float Reach();
    /// The beam's length from the emitter to the first barrier in barrierMask (0.1 at least).
    static float MeasureLength(engine::GameObject* emitter, engine::BoxCollider2D* box, int barrierMask);
    /// Sizes collider and pictures to a length, unless the collider is already within 0.02 of it.
    void Resize(float length) const;

    /// The picture cycle: a new picture every 0.01 s, looping.
    struct Pictures {
        size_t index = 0;
        float timer = 0.0f;
        void Step(const std::vector<std::shared_ptr<engine::Sprite>>& pictures, const LazeBeam& beam);
    };
};

} // namespace Tarnwick::Game::Danger
