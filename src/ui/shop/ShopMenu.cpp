/*
 * Switches the shop between its skins and coins tabs by showing one panel and hiding the other,
 * and returns to the home menu on Back. The click handlers ignore input while the menu is not
 * enabled.
 */
#include "ui/shop/ShopMenu.h"

#include "ui/animation/MenuAnim.h"
#include "ui/shop/ShopSkinControl.h"
#include "ui/shop/ShopTab.h"

namespace Tarnwick::UI::Shop {

ENGINE_REGISTER_COMPONENT(ShopMenu, Animation::MenuBase);
void ShopMenu::Reflect(engine::TypeBuilder<ShopMenu>& t) {
    t.Field("homeMenu", &ShopMenu::homeMenu)
        .Field("shopSkin", &ShopMenu::shopSkin)
        .Field("shopCoin", &ShopMenu::shopCoin)
        .Method("Show", &ShopMenu::Show)
        .Method("OnClick_Back", &ShopMenu::OnClick_Back)
        .Method("OnClick_ShopSkin", &ShopMenu::OnClick_ShopSkin)
        .Method("OnClick_ShopCoin", &ShopMenu::OnClick_ShopCoin)
        .Method("OnComplete_AnimHide", &ShopMenu::OnComplete_AnimHide);
}

void ShopMenu::Show(float delay) {
    MenuBase::Show(delay);
    // Every opening starts on the skins tab.
    if (shopSkin) shopSkin->Show();
    if (shopCoin) shopCoin->Hide();
}

void ShopMenu::OnClick_Back() {
    if (!IsEnable()) return;
    Hide();
    // The home menu gets a delay of 0.5, while hiding the shop begins at once.
    if (homeMenu) homeMenu->Show(0.5f);
    PlayClick();
}

void ShopMenu::OnClick_ShopSkin() {
    if (!IsEnable()) return;
    if (shopSkin) shopSkin->Show();
    if (shopCoin) shopCoin->Hide();
    PlayClick();
}

void ShopMenu::OnClick_ShopCoin() {
    if (!IsEnable()) return;
    if (shopSkin) shopSkin->Hide();
    if (shopCoin) shopCoin->Show();
    PlayClick();
}

// Hiding the panels is kept out of OnClick_Back, so they are not switched off at the moment of the
// click. Nothing has to be remembered here, because Show sets both tabs again.
void ShopMenu::OnComplete_AnimHide() {
    if (shopSkin) shopSkin->Hide();
    if (shopCoin) shopCoin->Hide();
}

} // namespace Tarnwick::UI::Shop
