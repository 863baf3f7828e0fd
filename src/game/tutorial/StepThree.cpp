/*
 * Turns the number of waiting people into a text that is on or off, checked once a frame. Init
 * leaves the text visible with isShow false, and the first frame that is not paused and has a
 * people manager calls Show or Hide to settle it. Later frames act only when the answer changes.
 */
#include "game/tutorial/StepThree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameControl.h"
#include "game/human/HumanManager.h"
#include "game/tutorial/PulsingText.h"
#include "game/tutorial/TutorialMotion.h"

namespace Tarnwick::Game::Tutorial {

ENGINE_REGISTER_COMPONENT(StepThree, engine::Component);
void StepThree::Reflect(engine::TypeBuilder<StepThree>& t) {
    t.Field("imgTutorial_3", &StepThree::imgTutorial_3);
}

void StepThree::Start() { Init(); }

void StepThree::Init() {
    if (isInit) return;
    isInit = true;
    isShow = false;
    SwitchOn(imgTutorial_3, true);
}

void StepThree::Update() { UpdateTutorial(); }

void StepThree::UpdateTutorial() {
    if (IsGamePaused()) return;
    GameControl* game = GameControl::Instance();
    Human::HumanManager* people = game ? game->GetHumanManager() : nullptr;
    if (!people) return;
    const bool waiting = people->HumanFrighten() > 0;
    if (waiting && !isShow) Show();
    // Not forced off when the level ends: it goes when nobody waits any more.
    else if (!waiting && (isShow || !isSettled))
        Hide();
    // Reached only past the pause and null checks, so a paused start puts the first decision off
    // instead of hiding the text.
    isSettled = true;
}

void StepThree::Show() {
    isShow = true;
    SwitchOn(imgTutorial_3, true);
    StopRoutine(textAnimation);
    if (imgTutorial_3)
        textAnimation = StartRoutine(Anim_Text(imgTutorial_3->transform(), [this] { return isShow; }));
}

void StepThree::Hide() {
    isShow = false;
    SwitchOn(imgTutorial_3, false);
}

} // namespace Tarnwick::Game::Tutorial
