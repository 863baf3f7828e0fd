#include "ui/home/BtnMoreGame.h"

#include "data/GameData.h"
#include "data/UserData.h"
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
    if (!Data::GameData::Instance() || !Data::UserData::Instance()) return;
    CC_Interface* bridge = CC_Interface::Instance();
    if (!bridge) {
        gameObject()->SetActive(false);
        return;
    }
    if (imgGameIcon) bridge->RandomIconMoregame(imgGameIcon.get());
    bridge->StartRoutine(WaitingForLoadGame(engine::Ref<BtnMoreGame>(this)));
}

engine::Routine BtnMoreGame::WaitingForLoadGame(engine::Ref<BtnMoreGame> self) {
    while (self) {
        if (self->imgGameIcon && self->imgGameIcon->sprite()) {
            if (self->MenuShown()) self->gameObject()->SetActive(true);
            co_return;
        }
        if (self->MenuShown() && self->gameObject()->activeSelf()) self->gameObject()->SetActive(false);
        co_await engine::EndOfFrame{};
    }
}

void BtnMoreGame::OnClick_MoreGame() {
    if (!MenuShown()) return;
    if (uiSound) uiSound->OnButtonClick();
    if (CC_Interface* bridge = CC_Interface::Instance()) bridge->clickMoreGame();
}

} // namespace Tarnwick::UI::Home
