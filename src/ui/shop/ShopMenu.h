#pragma once
// The shop: a skins tab (buy and wear skin groups with coins) and a coins tab (free coins for a video).
#include "engine/core/Registry.h"
#include "ui/animation/MenuBase.h"

namespace Tarnwick::UI::Shop {

class ShopSkinControl;
class ShopCoinControl;

class ShopMenu : public Animation::MenuBase {
public:
    ENGINE_REFLECT(ShopMenu);

    void Show(float delay = 0.0f) override;
    void OnClick_Back();
    void OnClick_ShopSkin();
    void OnClick_ShopCoin();
    void OnComplete_AnimHide();

    engine::Ref<Animation::MenuBase> homeMenu;
    engine::Ref<ShopSkinControl> shopSkin;
    engine::Ref<ShopCoinControl> shopCoin;
};

} // namespace Tarnwick::UI::Shop
