#pragma once
// A rectangle collider, sized in the object's local units and scaled with it.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    ENGINE_REFLECT(BoxCollider2D);

    Vec2 size() const { return size_; }
    void SetSize(Vec2 value);

protected:
    void BuildShape(detail::ShapeCore& out) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

} // namespace engine
