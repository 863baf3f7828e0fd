#pragma once
// A capsule collider: a rectangle with round ends along its direction, sized and scaled like a box.
#include "engine/core/FieldCodec.h"
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };
ENGINE_ENUM_NAMES(CapsuleDirection2D, {"Vertical", CapsuleDirection2D::Vertical},
                  {"Horizontal", CapsuleDirection2D::Horizontal})

class CapsuleCollider2D : public Collider2D {
public:
    ENGINE_REFLECT(CapsuleCollider2D);

    /// Full width and height; the round ends lie along the direction.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 value);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D value);

protected:
    void BuildShape(detail::ShapeCore& out) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

} // namespace engine
