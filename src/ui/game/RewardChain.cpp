#include "ui/game/RewardChain.h"

#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/GameControl.h"
#include "platform/CC_Interface.h"
#include "ui/game/GameMenu.h"
#include "ui/shop/PopGetCoin.h"

namespace Tarnwick::UI::Game {

void LeaveWonLevel(GameMenu* gameMenu, bool isEndGame) {
    if (isEndGame) {
        if (gameMenu) {
            gameMenu->GoToHome();
        } else {
            engine::Log::Error("reward popup: no level HUD to go home through");
        }
        return;
    }
    if (auto* control = Tarnwick::Game::GameControl::Instance()) control->ReplayLevel();
}

int ReportLevel() {
    auto* data = Data::GameData::Instance();
    return data ? data->GameNormal().LevelSelect() : 0;
}

void PayReward(Shop::PopGetCoin* popGetCoin, int coins, const std::string& where,
               std::shared_ptr<engine::Sprite> avatar) {
    engine::Log::Info("reward of " + std::to_string(coins) + " coins: " + where);
    if (popGetCoin) {
        popGetCoin->Show(coins, where, std::move(avatar));
    } else if (auto* user = Data::UserData::Instance()) {
        user->AddCoin(coins);
    }
}

void RequestVideo(std::function<void(bool)> done) {
    auto* control = Tarnwick::Game::GameControl::Instance();
    if (!control) {
        if (done) done(true);
        return;
    }
    CC_Interface::RequestRewardAds(std::move(done), control->GameMode(), control->LevelIndex());
}

} // namespace Tarnwick::UI::Game
