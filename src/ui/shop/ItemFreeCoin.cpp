/*
 * Trades a rewarded video for coins: a click requests the ad, and its callback opens the coin
 * popup and logs the view. The popup does the crediting, so this class never touches the balance.
 */
#include "ui/shop/ItemFreeCoin.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "net/LogManager.h"
#include "platform/CC_Interface.h"
#include "ui/shop/PopGetCoin.h"

namespace Tarnwick::UI::Shop {

ENGINE_REGISTER_COMPONENT(ItemFreeCoin, engine::Component);
void ItemFreeCoin::Reflect(engine::TypeBuilder<ItemFreeCoin>& t) {
    t.Field("popGetCoin", &ItemFreeCoin::popGetCoin)
        .Field("coinEffect", &ItemFreeCoin::coinEffect)
        .Field("imgItemAvatar", &ItemFreeCoin::imgItemAvatar)
        .Field("coin", &ItemFreeCoin::coin)
        .Method("OnClick_Buy", &ItemFreeCoin::OnClick_Buy);
}

std::shared_ptr<engine::Sprite> ItemFreeCoin::SpriteItemAvatar() const {
    return imgItemAvatar ? imgItemAvatar->sprite() : nullptr;
}

void ItemFreeCoin::Update() {
    if (!coinEffect) return;
    // A missing popup counts as not shown, so the effect then keeps playing. Comparing with
    // isPlaying() below means Play and Stop are called on a change, not on every frame.
    const bool popShown = popGetCoin && popGetCoin->IsEnable();
    if (popShown && coinEffect->isPlaying())
        coinEffect->Stop();
    else if (!popShown && !coinEffect->isPlaying())
        coinEffect->Play();
}

void ItemFreeCoin::OnClick_Buy() {
    // The answer comes through a callback, so the item is held by a Ref and tested again before
    // use.
    engine::Ref<ItemFreeCoin> self(this);
    CC_Interface::RequestRewardAds(
        [self](bool isSuccess) {
            if (self) self->OnComplete_RewardedADS(isSuccess);
        },
        "", 0);
}

void ItemFreeCoin::OnComplete_RewardedADS(bool isSuccess) {
    // Without the popup nothing would be credited, so nothing is logged either.
    if (!isSuccess || !popGetCoin) return;
    popGetCoin->Show(coin, _log_where, SpriteItemAvatar());
    VantorNetWork::LogManager::LogAds(VantorNetWork::AdsType::RewardedVideo, _log_where,
                                      VantorNetWork::LogManager::StoryLevelNumber());
}

} // namespace Tarnwick::UI::Shop
