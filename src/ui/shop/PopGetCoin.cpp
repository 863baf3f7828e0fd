/*
 * Shows a coin reward with two routines that run side by side: one sets the text and hides the
 * popup when its time is up, the other credits the coins and animates their flight. They share no
 * timer; the flight loop watches IsEnable() and stops once the popup is no longer enabled. The
 * coins in the air are kept in one list, which is emptied when the loop ends.
 */
#include "ui/shop/PopGetCoin.h"

#include <algorithm>
#include <cmath>

#include "data/UserData.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tool/Format.h"
#include "tool/sound/SoundManager.h"

namespace Tarnwick::UI::Shop {

ENGINE_REGISTER_COMPONENT(PopGetCoin, Animation::MenuBase);
void PopGetCoin::Reflect(engine::TypeBuilder<PopGetCoin>& t) {
    t.Field("imgAvatarRewardCoin", &PopGetCoin::imgAvatarRewardCoin)
        .Field("imgRewardCoin", &PopGetCoin::imgRewardCoin)
        .Field("imgCoin", &PopGetCoin::imgCoin)
        .Field("txtRewardCoin", &PopGetCoin::txtRewardCoin)
        .Field("clipCoin", &PopGetCoin::clipCoin);
}

void PopGetCoin::Show(int rewardCoin, const std::string& source, std::shared_ptr<engine::Sprite> avatar) {
    MenuBase::Show(0.0f);
    StartRoutine(TextAnimation(rewardCoin, std::move(avatar)));
    StartRoutine(CoinAnimation(rewardCoin, source, 0.5f));
}

engine::Routine PopGetCoin::TextAnimation(int rewardCoin, std::shared_ptr<engine::Sprite> avatar) {
    if (txtRewardCoin)
        txtRewardCoin->SetText(KTool::Format(_format_txt_reward_coin, std::to_string(rewardCoin)));
    // A null avatar leaves the picture that is already there.
    if (avatar && imgAvatarRewardCoin) imgAvatarRewardCoin->SetSprite(std::move(avatar));
    for (float t = _time_show; t > 0.0f; t -= engine::Time::deltaTime()) co_await engine::NextFrame();
    Hide();
}

void PopGetCoin::DestroyCoins() {
    for (auto& coin : flying)
        if (coin) engine::Destroy(coin.get());
    flying.clear();
}

// The source is taken by value because the routine goes on after Show has returned, when a
// reference to the caller's string could be dangling.
engine::Routine PopGetCoin::CoinAnimation(int rewardCoin, std::string source, float delay) {
    co_await engine::Seconds(delay);
    // Credited ahead of the picture check, so a popup without its images still pays out.
    if (auto* data = Data::UserData::Instance()) data->GrantCoin(rewardCoin, source);
    if (!imgRewardCoin || !imgCoin) co_return;
    // One flying coin stands for two of the reward, up to 15, and never fewer than 1: a reward of
    // 100 is capped at 30 and gives 15, while 7 gives 3 by integer division.
    const int n = std::max(1, std::min(rewardCoin, 30) / 2);
    const engine::Vec3 from = imgRewardCoin->transform()->position();
    const engine::Vec3 to = imgCoin->transform()->position();
    // Twice the distance per second, so a coin's flight takes about half a second however far
    // apart the two pictures are.
    const float speed = 2.0f * std::hypot(to.x - from.x, to.y - from.y);
    float spawn = _spawn_every;
    while (IsEnable()) {
        bool allArrived = true;
        const float step = speed * engine::Time::deltaTime();
        for (auto& coin : flying) {
            if (!coin) continue;
            engine::Vec3 p = coin->transform()->position();
            const float dx = to.x - p.x, dy = to.y - p.y, d = std::hypot(dx, dy);
            // Landing exactly on the target when it is within one step prevents overshooting, and
            // also keeps a distance of zero out of the divisions below.
            if (d <= step) {
                p = to;
            } else {
                p.x += dx / d * step;
                p.y += dy / d * step;
                allArrived = false;
            }
            coin->transform()->SetPosition(p);
        }
        spawn -= engine::Time::deltaTime();
        if (spawn <= 0.0f && static_cast<int>(flying.size()) < n) {
            // Adding the interval instead of resetting to it carries the overshoot along: at -0.01
            // the next coin is due in 0.065 seconds. At most one coin appears per pass.
            spawn += _spawn_every;
            if (auto* sound = KTool::Sound::SoundManager::Instance(); sound && clipCoin)
                sound->PlaySound(clipCoin, 1.0f);
            engine::GameObject* copy = engine::Instantiate(imgRewardCoin->gameObject(), transform());
            if (copy) {
                copy->transform()->SetPosition(from);
                // Activated explicitly, so the picture it is copied from may itself be inactive.
                copy->SetActive(true);
                flying.emplace_back(copy);
            }
        }
        if (static_cast<int>(flying.size()) >= n && allArrived) break;
        co_await engine::EndOfFrame();
    }
    DestroyCoins();
}

} // namespace Tarnwick::UI::Shop
