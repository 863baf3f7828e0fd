#pragma once
// Starts a rope between two marker objects when its scene begins, for scenes without a level controller
// (the rope's own sample scene).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"

namespace engine {
class Transform;
}

namespace DrawRope {

class RopeControl;

class RopeDemo : public engine::Component {
public:
    ENGINE_REFLECT(RopeDemo);

    void Start() override;

protected:
    engine::Ref<RopeControl> ropeControl;
    engine::Ref<engine::Transform> startAnchor;
    engine::Ref<engine::Transform> endAnchor;
    engine::Ref<engine::Transform> nutStart;
    float limitDistance = -1.0f;
};

} // namespace DrawRope
