#pragma once
// One background: a picture stretched to cover the camera's view, and the platform picture that level
// ground uses with it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace KTool::Background {

class ImageControl : public engine::Component {
public:
    ENGINE_REFLECT(ImageControl);

    const std::shared_ptr<engine::Sprite>& SpritePlatform() const { return spritePlatform; }
    /// The view size (world units) the picture was last fitted to.
    engine::Vec2 BackgroundSize() const { return currentScreenSize; }
    engine::SpriteRenderer* BgRender() const { return bgRender.get(); }

    /// Stretches the picture over the camera's view when the picture or the view changed.
    void ScaleBackground();
    /// The camera's visible width and height in world units (zero without a camera).
    static engine::Vec2 ViewSize();

    void Start() override { ScaleBackground(); }
    void Update() override { ScaleBackground(); }

protected:
    engine::Ref<engine::SpriteRenderer> bgRender;
    std::shared_ptr<engine::Sprite> spritePlatform;
    engine::Vec2 currentScreenSize{0, 0};
    std::shared_ptr<engine::Sprite> currentBackground;
};

} // namespace KTool::Background
