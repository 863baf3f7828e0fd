/*
 * Runs the rope sweep on four scene markers and shows its outcome. Update stores the swept points
 * and Draw joins them with coloured lines, so both work from the same list; enabling the component
 * also restarts the linked rope, if there is one.
 */
#include "game/rope/DebugCastLine.h"

#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/rope/RopeCast.h"
#include "game/rope/RopeControl.h"

namespace DrawRope {

using engine::Vec2;

ENGINE_REGISTER_COMPONENT(DebugCastLine, engine::Renderer2D);
void DebugCastLine::Reflect(engine::TypeBuilder<DebugCastLine>& t) {
    t.Field("ropeControl", &DebugCastLine::ropeControl)
        .Field("oldStart", &DebugCastLine::oldStart)
        .Field("oldEnd", &DebugCastLine::oldEnd)
        .Field("newStart", &DebugCastLine::newStart)
        .Field("newEnd", &DebugCastLine::newEnd)
        .Field("isCastLine", &DebugCastLine::isCastLine);
}

void DebugCastLine::OnEnable() {
    if (!ropeControl) return;
    ropeControl->ToDefault();
    ropeControl->Startup({0, 1}, {0, -1}, {1, 1}, engine::Camera::main(), 20.0f);
}

void DebugCastLine::Update() {
    // Leaving early keeps the previous points: switching the flag off hides them in Draw, but a
    // lost marker leaves the last sweep on screen.
    if (!isCastLine || !oldStart || !oldEnd || !newStart || !newEnd) return;
    points =
        RopeCast::LineCast(Vec2(oldStart->position()), Vec2(oldEnd->position()), Vec2(newStart->position()),
                           Vec2(newEnd->position()), 0.05f, engine::LayerMask::Everything());
}

void DebugCastLine::Draw(engine::RenderContext& context) {
    if (!isCastLine) return;
    static constexpr engine::Color colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Two pixels wide at any zoom.
    const float width = 2.0f / context.pixelsPerUnit();
    // Written as i + 1 < size so that an empty list does not wrap the unsigned count. The fourth
    // line is red again.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        context.DrawLine(points[i].Point(), points[i + 1].Point(), width, colors[i % 3]);
}

} // namespace DrawRope
