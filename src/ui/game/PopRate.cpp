/*
 * Decides when to ask for a rating and plays out the answer. CheckShow counts down a stored number
 * of calls, and Show opens the prompt with its buttons armed and the tutorial hand on its way. The
 * first accepted answer disarms isButton: a star starts RateAnimation, which records the rating
 * and closes the prompt itself, while No sets a new countdown and closes at once. Waits use real
 * time, so they also run while the game clock stands still.
 */
#include "ui/game/PopRate.h"

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "net/RemoteConfigManager.h"
#include "platform/CC_Interface.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/PopRateTutorial.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PopRate, Animation::MenuBase);
void PopRate::Reflect(engine::TypeBuilder<PopRate>& t) {
    t.Field("tutorial", &PopRate::tutorial)
        .Field("panelThanks", &PopRate::panelThanks)
        .Field("imgThanks", &PopRate::imgThanks)
        .Field("effectFirework_Paper", &PopRate::effectFirework_Paper)
        .Field("imgStars", &PopRate::imgStars)
        .Field("spriteActive", &PopRate::spriteActive)
        .Field("spriteDeactive", &PopRate::spriteDeactive)
        .Method("OnClick_Star1", &PopRate::OnClick_Star1)
        .Method("OnClick_Star2", &PopRate::OnClick_Star2)
        .Method("OnClick_Star3", &PopRate::OnClick_Star3)
        .Method("OnClick_Star4", &PopRate::OnClick_Star4)
        .Method("OnClick_Star5", &PopRate::OnClick_Star5)
        .Method("OnClick_No", &PopRate::OnClick_No);
}

namespace {
engine::Vec3 Towards(engine::Vec3 from, engine::Vec3 to, float step) {
    return {engine::Mathf::MoveTowards(from.x, to.x, step), engine::Mathf::MoveTowards(from.y, to.y, step),
            engine::Mathf::MoveTowards(from.z, to.z, step)};
}
} // namespace

// Each call changes the countdown, so call it once per finished level and not as a plain query. A
// negative count means "not set" and is filled from the remote config first: with a config value
// of 3, the calls leave 2, 1 and 0, and the third returns true.
bool PopRate::CheckShow() {
    auto* data = Data::GameData::Instance();
    auto* user = Data::UserData::Instance();
    if (!data || !user || user->Rate()) return false;
    if (data->LevelRate() < 0) data->SetLevelRate(VantorNetWork::RemoteConfigManager::LevelRateGame());
    data->SetLevelRate(data->LevelRate() - 1);
    return data->LevelRate() <= 0;
}

void PopRate::LightStars(int count) {
    for (int i = 0; i < static_cast<int>(imgStars.size()); ++i)
        if (imgStars[i]) imgStars[i]->SetSprite(i < count ? spriteActive : spriteDeactive);
}

int PopRate::LitStars() const {
    int lit = 0;
    // The null test on the sprite keeps a star without a picture from counting as lit when
    // spriteActive is unset too.
    for (const auto& star : imgStars)
        if (star && star->sprite() && star->sprite() == spriteActive) ++lit;
    return lit;
}

bool PopRate::IsThanksShown() const { return panelThanks && panelThanks->gameObject()->activeSelf(); }

void PopRate::Show(float delay) {
    Init();
    direction.Follow(gameObject());
    if (panelThanks) panelThanks->gameObject()->SetActive(false);
    // The thanks picture starts at zero width and height so that RateAnimation can grow it; z
    // stays 1 throughout.
    if (imgThanks) imgThanks->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    // The prompt opens showing four stars.
    LightStars(4);
    isButton = true;
    MenuBase::Show(delay);
    if (tutorial) tutorial->Set_Active(0.7f);
}

void PopRate::Hide() {
    if (tutorial) tutorial->Set_Deactive();
    MenuBase::Hide();
}

void PopRate::OnClick_Star(int index) {
    if (!IsEnable() || !isButton || index < 0 || index > 4) return;
    // Disarmed before the routine starts, so a second tap during the animation cannot start
    // another rating.
    isButton = false;
    if (tutorial) tutorial->Set_Deactive();
    PlayClick();
    StartRoutine(RateAnimation(index));
}

engine::Routine PopRate::RateAnimation(int index) {
    // Recorded for any number of stars and before the first wait, so CheckShow stays false from
    // here on even if the animation is cut short.
    if (auto* user = Data::UserData::Instance()) user->SetRate(true);
    LightStars(index + 1);
    if (index == 4) {
        if (CC_Interface* bridge = CC_Interface::Instance()) {
            bridge->RateInApp();
        } else {
            engine::Log::Info("PopRate: no platform bridge; no review opened");
        }
        // The loss of focus may arrive some time after the request. Without this pause the loop
        // below could still see focus as true and show the thanks too early.
        co_await engine::RealSeconds(0.5f);
        // The review sheet holds the focus while it is up.
        while (!focus) co_await engine::NextFrame();
        if (panelThanks) panelThanks->gameObject()->SetActive(true);
        if (effectFirework_Paper) effectFirework_Paper->Play();
        if (imgThanks) {
            engine::Transform* t = imgThanks->transform();
            const engine::Vec3 full{1.0f, 1.0f, 1.0f};
            // Each axis moves at 5 units per second, so growing from 0 to 1 takes about 0.2
            // seconds. The exact comparison ends the loop because a step stops at the target and
            // does not pass it.
            while (t->localScale() != full) {
                t->SetLocalScale(Towards(t->localScale(), full, 5.0f * engine::Time::unscaledDeltaTime()));
                co_await engine::NextFrame();
            }
        }
        co_await engine::RealSeconds(2.0f);
        if (panelThanks) panelThanks->gameObject()->SetActive(false);
        if (imgThanks) imgThanks->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    }
    co_await engine::RealSeconds(0.75f);
    Hide();
}

void PopRate::OnClick_No() {
    if (!IsEnable() || !isButton) return;
    isButton = false;
    // Declining does not mark the player as rated; it only restarts the countdown. A step of 5
    // makes the prompt due again on the fifth CheckShow.
    if (auto* data = Data::GameData::Instance())
        data->SetLevelRate(VantorNetWork::RemoteConfigManager::StepLevelRateGame());
    Hide();
    PlayClick();
}

} // namespace Tarnwick::UI::Game
