#pragma once
// Clouds of a background that drift, one after a random pause, to random places across the view.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace KTool::Background {

class ImageControl;

class SkyControl : public engine::Component {
public:
    ENGINE_REFLECT(SkyControl);

    void Start() override;

private:
    engine::Routine SkyAnimation(engine::Ref<engine::SpriteRenderer> sky);

    engine::Ref<ImageControl> imageControl;
    std::vector<engine::Ref<engine::SpriteRenderer>> skys;
    /// Least and most seconds before a move.
    engine::Vec2 delay{1, 0};
    /// Least and most speed of a move, world units per second.
    engine::Vec2 velocity{1, 0};
};

} // namespace KTool::Background
