/*
 * Drifts sprites sideways between random points of a background's width. Start launches one
 * endless routine for each sprite that is set, so the clouds pause and move independently, sharing
 * only the two ranges and the background's fitted size. Pauses and moves both count unscaled time
 * and so go on while the time scale is zero.
 */
#include "tool/background/SkyControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "tool/background/ImageControl.h"

namespace KTool::Background {

ENGINE_REGISTER_COMPONENT(SkyControl, engine::Component);
void SkyControl::Reflect(engine::TypeBuilder<SkyControl>& t) {
    t.Field("imageControl", &SkyControl::imageControl)
        .Field("skys", &SkyControl::skys)
        .Field("delay", &SkyControl::delay)
        .Field("velocity", &SkyControl::velocity);
}

void SkyControl::Start() {
    for (auto& sky : skys)
        if (sky) StartRoutine(SkyAnimation(sky));
}

engine::Routine SkyControl::SkyAnimation(engine::Ref<engine::SpriteRenderer> sky) {
    while (sky) {
        float wait = engine::Random::Range(delay.x, delay.y);
        while (wait > 0.0f) {
            wait -= engine::Time::unscaledDeltaTime();
            co_await engine::EndOfFrame();
        }
        // The sprite may have gone during the pause, which spans frames.
        if (!sky) co_return;
        // Read again for each move, so a resized view counts from the next target on: a width of
        // 12 gives targets from -6 to 6, and no background gives 0.
        const float halfWidth = imageControl ? imageControl->BackgroundSize().x * 0.5f : 0.0f;
        // Clouds move within their background, which may itself be moved with the camera.
        engine::Transform* t = sky->transform();
        engine::Vec3 from = t->localPosition();
        engine::Vec2 target{engine::Random::Range(-halfWidth, halfWidth), from.y};
        const float speed = engine::Random::Range(velocity.x, velocity.y);
        while (sky) {
            engine::Vec3 at = sky->transform()->localPosition();
            engine::Vec2 next =
                engine::Vec2::MoveTowards({at.x, at.y}, target, speed * engine::Time::unscaledDeltaTime());
            sky->transform()->SetLocalPosition({next.x, next.y, at.z});
            const bool arrived = next == target;
            // Always a frame per step, so a cloud already in place cannot spin the loop.
            co_await engine::EndOfFrame();
            if (arrived) break;
        }
    }
}

} // namespace KTool::Background
