/*
 * Announces a newly opened challenge mode and then leaves the won level. CheckShow and Show both
 * rely on NewChallengeName, so the popup is due exactly when there is a name to display. Nothing
 * here clears the new-unlock mark.
 */
#include "ui/game/PopUnlockChallenge.h"

#include "data/GameChallenge.h"
#include "data/GameData.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "ui/animation/MenuAnim.h"
#include "ui/game/GameMenu.h"
#include "ui/game/RewardChain.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(PopUnlockChallenge, Animation::MenuBase);
void PopUnlockChallenge::Reflect(engine::TypeBuilder<PopUnlockChallenge>& t) {
    t.Field("gameMenu", &PopUnlockChallenge::gameMenu)
        .Field("txtChallengeName", &PopUnlockChallenge::txtChallengeName)
        .Method("OnClick_OK", &PopUnlockChallenge::OnClick_OK);
}

bool PopUnlockChallenge::CheckShow() { return !NewChallengeName().empty(); }

std::string PopUnlockChallenge::NewChallengeName() {
    auto* data = Data::GameData::Instance();
    // The first marked mode in the list wins, so with two marked the later one is not announced
    // until the earlier one's mark is gone. The casts give the three modes one common pointer type
    // for the list.
    if (!data) return {};
    // The same fixed English names as the challenge menu's rows, in every language.
    for (const Data::GameChallenge* mode : {static_cast<const Data::GameChallenge*>(&data->GameHurryUp()),
                                            static_cast<const Data::GameChallenge*>(&data->GameHardest()),
                                            static_cast<const Data::GameChallenge*>(&data->GameLimit())})
        if (mode->NewUnlock()) return mode->ChallengeName();
    return {};
}

std::string PopUnlockChallenge::ShownName() const { return txtChallengeName ? txtChallengeName->text() : ""; }

void PopUnlockChallenge::Show(float delay, bool endGame) {
    Init();
    direction.Follow(gameObject());
    // Kept until OK is pressed, when it is handed on to LeaveWonLevel.
    isEndGame = endGame;
    if (!gameMenu) gameMenu = engine::FindObjectOfType<GameMenu>();
    if (txtChallengeName) txtChallengeName->SetText(NewChallengeName());
    MenuBase::Show(delay);
}

void PopUnlockChallenge::OnClick_OK() {
    if (!IsEnable()) return;
    LeaveWonLevel(gameMenu.get(), isEndGame);
    Hide();
    PlayClick();
}

} // namespace Tarnwick::UI::Game
