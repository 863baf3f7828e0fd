/*
 * Gives the hints their shared motion, switching and state checks. The animations rely on
 * MoveTowards landing exactly on its target, because Same is what ends their loops. WatchRope
 * reduces the level's state and the rope to one answer, which FollowRope turns into a show or a
 * hide.
 */
#include "game/tutorial/TutorialMotion.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/GameControl.h"
#include "game/rope/RopeControl.h"

namespace Tarnwick::Game::Tutorial {

bool Same(engine::Vec3 a, engine::Vec3 b) { return engine::Vec3::Distance(a, b) < _same_distance; }

engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDelta) {
    // A step of 1 from the origin towards (3,4,0) has a distance of 5 and gives (0.6,0.8,0).
    const engine::Vec3 to = target - current;
    const float distance = to.magnitude();
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + to / distance * maxDelta;
}

void SwitchOn(engine::SpriteRenderer* sprite, bool on) {
    if (sprite) sprite->SetEnabled(on);
}

void SwitchOn(engine::ui::Text* text, bool on) {
    if (text) text->gameObject()->SetActive(on);
}

bool IsGamePaused() {
    GameControl* game = GameControl::Instance();
    return game && game->State() == GameState::Pause;
}

RopeWatch WatchRope(const DrawRope::RopeControl* rope) {
    // Pause is tested first, or the test for Run below would take it for a finished level and hide
    // the hint.
    if (IsGamePaused() || !rope) return RopeWatch::Wait;
    GameControl* game = GameControl::Instance();
    if (!game || game->State() != GameState::Run) return RopeWatch::LevelOver;
    return rope->RopeComplete() ? RopeWatch::RopeComplete : RopeWatch::RopeOpen;
}

DrawRope::RopeControl* LevelRope() {
    GameControl* game = GameControl::Instance();
    return game ? game->GetRopeControl() : nullptr;
}

} // namespace Tarnwick::Game::Tutorial
