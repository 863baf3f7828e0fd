#pragma once
// What the three challenge controllers share: the level comes from the challenge's progress, its name
// reads "<MODE> - <LEVEL>", a win is worth three stars and a fixed reward, and the HUD's bar shows the
// mode's own measure (time left, rope left, parts done).
#include <string>
#include <vector>

#include "game/GameControl.h"

namespace Tarnwick::Data {
class GameChallenge;
}

namespace Tarnwick::Game {

class GameControlChallenge : public GameControl {
public:
    ENGINE_REFLECT(GameControlChallenge);
    static constexpr const char* _format_level = "{0} - {1}";
    static constexpr int _reward_coin = 150;

    int LevelIndex() const override;
    std::string LevelName() const override;

    /// What the HUD's progress bar shows now: a fill from 0 to 1 and its caption.
    float ProccessValue() const { return proccessValue; }
    const std::string& ProccessText() const { return proccessText; }

    /// Records a win (three stars) and starts the win animation.
    void GameComplete(float playTime, int humanSave, int humanNeedHelp, std::vector<std::string> humans);

protected:
    /// The mode's progress object, or null without the game data.
    virtual Data::GameChallenge* Progress() const = 0;
    /// The placed or loaded level object's name.
    virtual std::string LevelObjectName() const = 0;

    std::shared_ptr<engine::ResourceRequest> RequestLevel() override;
    bool DataRootExists() const override { return Progress() != nullptr; }
    void ProgressPrevLevel() override;
    /// Shows value and text on the HUD's progress bar.
    void SetProccess(float value, std::string text);

    float proccessValue = 1.0f;
    std::string proccessText;
};

/// A number as its shortest decimal text (15, 14.5, 152.5).
std::string DecimalText(float value);

} // namespace Tarnwick::Game
