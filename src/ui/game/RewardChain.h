#pragma once
// Steps shared by the complete popup and the reward popups on the way out of a won level: paying a
// reward, asking for its video, and leaving for home or the next level.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine
namespace Tarnwick::UI::Shop {
class PopGetCoin;
}

namespace Tarnwick::UI::Game {

class GameMenu;

/// Home when isEndGame (through the HUD, which may still show the crew popup), else the next level.
void LeaveWonLevel(GameMenu* gameMenu, bool isEndGame);
/// Reports a watched rewarded video for its place, with the story's selected level.
void ReportWatchedVideo(const std::string& where);
/// Pays a reward through the coin popup (which credits and celebrates it), or straight into the user
/// data when the scene has no such popup.
void PayReward(Shop::PopGetCoin* popGetCoin, int coins, const std::string& where,
               std::shared_ptr<engine::Sprite> avatar);
/// Asks the bridge for a rewarded video for the level being played; done(true) at once when no level
/// is played (a popup shown outside play grants without a video).
void RequestVideo(std::function<void(bool)> done);

/// Keeps a piece of the interface facing the language's reading direction: mirrored while the language
/// reads from the right, back again when it changes.
class ReadingDirection {
public:
    /// Mirrors or restores everything under root to match the language now chosen.
    void Follow(engine::GameObject* root);
    bool IsMirrored() const { return mirrored; }

private:
    bool mirrored = false;
};

} // namespace Tarnwick::UI::Game
