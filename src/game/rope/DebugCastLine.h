#pragma once
// Developer aid: sweeps the segment between two old markers onto two new ones every frame and draws
// the resulting rope, so the caster can be watched on a scene of barriers.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer2D.h"
#include "game/rope/RopeCastResult.h"

namespace engine {
class Transform;
}

namespace DrawRope {

class RopeControl;

class DebugCastLine : public engine::Renderer2D {
public:
    ENGINE_REFLECT(DebugCastLine);

    bool IsCastLine() const { return isCastLine; }
    void SetIsCastLine(bool value) { isCastLine = value; }
    /// The last sweep's points.
    const std::vector<RopeCastResult>& Points() const { return points; }

    void OnEnable() override;
    void Update() override;
    void Draw(engine::RenderContext& context) override;

protected:
    engine::Ref<RopeControl> ropeControl;
    engine::Ref<engine::Transform> oldStart;
    engine::Ref<engine::Transform> oldEnd;
    engine::Ref<engine::Transform> newStart;
    engine::Ref<engine::Transform> newEnd;
    bool isCastLine = true;
    std::vector<RopeCastResult> points;
};

} // namespace DrawRope
