#include "ui/game/PopUnlockChallenge.h"

#include "data/GameData.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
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
    if (!data) return {};
    struct Named {
        bool isNew;
        Key key;
        const char* fallback;
    };
    const Named order[] = {{data->GameHurryUp().NewUnlock(), Key::TimeLimit, "TIME LIMIT"},
                           {data->GameHardest().NewUnlock(), Key::TheHell, "THE HELL"},
                           {data->GameLimit().NewUnlock(), Key::RopeLimit, "ROPE LIMIT"}};
    for (const Named& n : order) {
        if (!n.isNew) continue;
        // The challenge menu names the modes in the player's language; so does the announcement.
        auto* loc = LocalizationManager::Instance();
        return loc ? loc->ToUpper(loc->GetLocalizedValue(n.key)) : n.fallback;
    }
    return {};
}

std::string PopUnlockChallenge::ShownName() const { return txtChallengeName ? txtChallengeName->text() : ""; }

void PopUnlockChallenge::Show(float delay, bool endGame) {
    Init();
    direction.Follow(gameObject());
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
