/*
 * Switches a shop tab on or off and gives its button the matching picture. The coins tab inherits
 * both actions and registers no fields of its own.
 */
#include "ui/shop/ShopTab.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::UI::Shop {

ENGINE_REGISTER_COMPONENT(ShopTab, engine::Component);
void ShopTab::Reflect(engine::TypeBuilder<ShopTab>& t) {
    t.Field("gridLayout", &ShopTab::gridLayout)
        .Field("imgTapBtn", &ShopTab::imgTapBtn)
        .Field("spriteTapActive", &ShopTab::spriteTapActive)
        .Field("spriteTapDeactive", &ShopTab::spriteTapDeactive);
}

ENGINE_REGISTER_COMPONENT(ShopCoinControl, ShopTab);
void ShopCoinControl::Reflect(engine::TypeBuilder<ShopCoinControl>&) {}

void ShopTab::Show() {
    gameObject()->SetActive(true);
    if (gridLayout) gridLayout->SetAnchoredPosition({0.0f, 0.0f});
    if (imgTapBtn) imgTapBtn->SetSprite(spriteTapActive);
}

// The grid keeps its scrolled position while hidden; Show resets it. Unset button references are
// skipped, so the tab still switches.
void ShopTab::Hide() {
    gameObject()->SetActive(false);
    if (imgTapBtn) imgTapBtn->SetSprite(spriteTapDeactive);
}

} // namespace Tarnwick::UI::Shop
