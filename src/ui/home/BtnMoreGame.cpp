#include "ui/home/BtnMoreGame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/CC_Interface.h"
#include "ui/animation/MenuAnim.h"
#include "ui/sound/UiSound.h"

namespace Tarnwick::UI::Home {

ENGINE_REGISTER_COMPONENT(BtnMoreGame, engine::Component);
void BtnMoreGame::Reflect(engine::TypeBuilder<BtnMoreGame>& t) {
    t.Field("uiSound", &BtnMoreGame::uiSound)
        .Field("menuAnim", &BtnMoreGame::menuAnim)
        .Field("imgGameIcon", &BtnMoreGame::imgGameIcon)
        .Method("OnClick_MoreGame", &BtnMoreGame::OnClick_MoreGame);
}

bool BtnMoreGame::MenuShown() const { return menuAnim && menuAnim->IsShow(); }

void BtnMoreGame::Init() {
    // Until an icon arrives the empty icon would draw as a plain white square.
    if (!imgGameIcon || !imgGameIcon->sprite()) gameObject()->SetActive(false);
    CC_Interface* bridge = CC_Interface::Instance();
    if (!bridge || !imgGameIcon) return;
    bridge->RandomIconMoregame(imgGameIcon.get());
    bridge->StartRoutine(WaitingForLoadGame(engine::Ref<BtnMoreGame>(this)));
}

engine::Routine BtnMoreGame::WaitingForLoadGame(engine::Ref<BtnMoreGame> self) {
    while (self && !(self->imgGameIcon && self->imgGameIcon->sprite())) co_await engine::EndOfFrame{};
    // Shown with its menu: an icon that arrives while another menu is open waits for the way back home.
    if (self) self->gameObject()->SetActive(true);
}

void BtnMoreGame::OnClick_MoreGame() {
    if (!MenuShown()) return;
    if (uiSound) uiSound->OnButtonClick();
    if (CC_Interface* bridge = CC_Interface::Instance()) bridge->clickMoreGame();
}

} // namespace Tarnwick::UI::Home
