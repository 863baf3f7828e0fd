#pragma once
// The popup that celebrates coins: "+ N", a stream of coins flying to the counter, and the coins credited.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "ui/animation/MenuBase.h"

namespace engine {
class AudioClip;
class Sprite;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace Tarnwick::UI::Shop {

class PopGetCoin : public Animation::MenuBase {
public:
    ENGINE_REFLECT(PopGetCoin);

    static constexpr const char* _log_currency = "coin";
    static constexpr const char* _format_txt_reward_coin = "+ {0}";
    static constexpr float _time_show = 2.0f;
    static constexpr float _spawn_every = 0.075f;

    /// Shows the gain and credits it half a second later; avatarRewardCoin may be null.
    void Show(int rewardCoin, const std::string& source, std::shared_ptr<engine::Sprite> avatarRewardCoin);
    using MenuBase::Show;
    int FlyingCoins() const { return static_cast<int>(flying.size()); }

    engine::Ref<engine::ui::Image> imgAvatarRewardCoin;
    engine::Ref<engine::ui::Image> imgRewardCoin;
    engine::Ref<engine::ui::Image> imgCoin;
    engine::Ref<engine::ui::Text> txtRewardCoin;
    std::shared_ptr<engine::AudioClip> clipCoin;

private:
    engine::Routine TextAnimation(int rewardCoin, std::shared_ptr<engine::Sprite> avatar);
    engine::Routine CoinAnimation(int rewardCoin, std::string source, float delay);
    void DestroyCoins();
    std::vector<engine::Ref<engine::GameObject>> flying;
};

} // namespace Tarnwick::UI::Shop
