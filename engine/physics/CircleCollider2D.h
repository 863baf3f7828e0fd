#pragma once
// A circle collider; its radius scales with the larger of the object's two world scales.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    ENGINE_REFLECT(CircleCollider2D);

    float radius() const { return radius_; }
    void SetRadius(float value);

protected:
    void BuildShape(detail::ShapeCore& out) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
