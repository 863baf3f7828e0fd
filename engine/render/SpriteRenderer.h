#pragma once
// Draws a sprite at its object's place, rotation and scale: tinted, flipped, at its own size or stretched,
// sliced or tiled to an explicit size.
#include <memory>

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer2D {
public:
    ENGINE_REFLECT(SpriteRenderer);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    /// The drawn size in local units, used by the Sliced and Tiled modes.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    /// What is drawn in local units: the sprite's own size in Simple mode, else size().
    Vec2 drawnSize() const;
    /// The drawn quad's corners in the world: bottom-left, bottom-right, top-right, top-left (flips applied).
    void GetWorldCorners(Vec2 (&corners)[4]) const;
    Rect bounds() const override;
    void Draw(RenderContext& context) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
};

} // namespace engine
