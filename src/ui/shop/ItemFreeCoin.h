#pragma once
// The free-coins offer of the shop: a rewarded video that, when watched to the end, pays its coins.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class ParticleSystem;
class Sprite;
namespace ui {
class Image;
}
} // namespace engine

namespace Tarnwick::UI::Shop {

class PopGetCoin;

class ItemFreeCoin : public engine::Component {
public:
    ENGINE_REFLECT(ItemFreeCoin);

    static constexpr const char* _log_where = "ads_free_coin";

    void Update() override;
    void OnClick_Buy();
    void OnComplete_RewardedADS(bool isSuccess);
    int Coin() const { return coin; }
    std::shared_ptr<engine::Sprite> SpriteItemAvatar() const;

    engine::Ref<PopGetCoin> popGetCoin;
    engine::Ref<engine::ParticleSystem> coinEffect;
    engine::Ref<engine::ui::Image> imgItemAvatar;
    int coin = 100;
};

} // namespace Tarnwick::UI::Shop
