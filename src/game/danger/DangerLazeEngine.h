#pragma once
// A laser emitter whose beam is always on: it reaches along the object's x axis to the first barrier,
// re-measured every frame, and its box collider is the deadly beam.
#include <memory>
#include <string>
#include <vector>

#include "game/danger/DangerObject.h"
#include "game/danger/LazeBeam.h"

namespace engine {
class BoxCollider2D;
}

namespace Tarnwick::Game::Danger {

class DangerLazeEngine : public DangerObject {
public:
    ENGINE_REFLECT(DangerLazeEngine);

    /// Drives the emitter for its whole life: the beam and its pictures, every frame but in pause.
    engine::Routine UpdateLaze();
    /// Measures the beam against the layers of barrierMask and resizes it.
    void Laze_UpdateDistance(int barrierMask);
    engine::BoxCollider2D* BoxCollider() const { return boxCollider.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Ref<engine::SpriteRenderer> renderLaze;
    engine::Ref<engine::SpriteRenderer> renderLazeOutlineTop;
    engine::Ref<engine::SpriteRenderer> renderLazeOutlineBot;
    std::vector<std::shared_ptr<engine::Sprite>> imgLazes;
    std::vector<std::string> barrierLayers;

private:
    LazeBeam Parts() const;

    engine::Ref<engine::BoxCollider2D> boxCollider;
};

} // namespace Tarnwick::Game::Danger
