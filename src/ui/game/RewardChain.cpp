/*
 * Handles the way out of a won level: coins are paid through the popup or straight to the user
 * data, a video is requested or waived, and the player goes home or on to play. The functions keep
 * no state; ReadingDirection alone remembers which way it last turned its layout.
 */
#include "ui/game/RewardChain.h"

#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "game/GameControl.h"
#include "localization/LocalizationManager.h"
#include "net/LogManager.h"
#include "platform/CC_Interface.h"
#include "tool/ui/MirrorLayout.h"
#include "ui/game/GameMenu.h"
#include "ui/shop/PopGetCoin.h"

namespace Tarnwick::UI::Game {

// With isEndGame set, a missing gameMenu is only logged and the player stays put; it never falls
// through to ReplayLevel().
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

void ReportWatchedVideo(const std::string& where) {
    VantorNetWork::LogManager::LogAds(VantorNetWork::AdsType::RewardedVideo, where,
                                      VantorNetWork::LogManager::StoryLevelSelect());
}

void PayReward(Shop::PopGetCoin* popGetCoin, int coins, const std::string& where,
               std::shared_ptr<engine::Sprite> avatar) {
    engine::Log::Info("reward of " + std::to_string(coins) + " coins: " + where);
    // One branch alone pays, so a caller that also grants the coins would pay them twice.
    if (popGetCoin) {
        popGetCoin->Show(coins, where, std::move(avatar));
    } else if (auto* user = Data::UserData::Instance()) {
        user->GrantCoin(coins, where);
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

void ReadingDirection::Follow(engine::GameObject* root) {
    LocalizationManager* loc = LocalizationManager::Instance();
    const bool rightToLeft = loc && loc->language() == LanguageChoose::Arabic;
    // The same MirrorLayout call turns the layout either way, so repeating it for an unchanged
    // language would flip it back. A null root leaves mirrored untouched, and a later call can
    // still catch up.
    if (!root || rightToLeft == mirrored) return;
    mirrored = rightToLeft;
    KTool::UI::MirrorLayout(root);
}

} // namespace Tarnwick::UI::Game
