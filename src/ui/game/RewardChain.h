#pragma once
// Steps shared by the complete popup and the reward popups on the way out of a won level: paying a
// reward, asking for its video, and leaving for home or the next level.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}
namespace Tarnwick::UI::Shop {
class PopGetCoin;
}

namespace Tarnwick::UI::Game {

class GameMenu;

/// Home when isEndGame (through the HUD, which may still show the crew popup), else the next level.
void LeaveWonLevel(GameMenu* gameMenu, bool isEndGame);
/// The story's selected level for play reports, or 0 without progress.
int ReportLevel();
/// Pays a reward through the coin popup (which credits and celebrates it), or straight into the user
/// data when the scene has no such popup.
void PayReward(Shop::PopGetCoin* popGetCoin, int coins, const std::string& where,
               std::shared_ptr<engine::Sprite> avatar);
/// Asks the bridge for a rewarded video for the level being played; done(true) at once when no level
/// is played (a popup shown outside play grants without a video).
void RequestVideo(std::function<void(bool)> done);

} // namespace Tarnwick::UI::Game
