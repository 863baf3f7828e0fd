/*
 * Answers the shared level questions (index, name, load request) from the progress object a mode
 * returns by Progress(), and turns a finished run into a recorded win. GameComplete ends the run
 * with BeginComplete, fills the popup data, moves the progress on and hands both to
 * FinishComplete. Without a progress object the index is -1, the name comes from the level object
 * and nothing is recorded.
 */
#include "game/GameControlChallenge.h"

#include <charconv>

#include "data/GameChallenge.h"
#include "engine/core/GameObject.h"
#include "game/house/HouseControl.h"
#include "game/house/HouseSafe.h"
#include "game/house/HouseSkin.h"
#include "tool/Format.h"
#include "tool/ui/Proccess.h"
#include "ui/game/GameMenu.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(GameControlChallenge, GameControl);
void GameControlChallenge::Reflect(engine::TypeBuilder<GameControlChallenge>&) {}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 14.5 gives "14.5". It adds no terminating zero, which is why the string is built from the
// written range.
std::string DecimalText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

int GameControlChallenge::LevelIndex() const {
    Data::GameChallenge* progress = Progress();
    return progress ? progress->LevelSelect() : -1;
}

std::string GameControlChallenge::LevelName() const {
    Data::GameChallenge* progress = Progress();
    return KTool::Format(
        _format_level,
        {GameMode(), progress ? progress->Get_LevelName(progress->LevelSelect()) : LevelObjectName()});
}

std::shared_ptr<engine::ResourceRequest> GameControlChallenge::RequestLevel() {
    Data::GameChallenge* progress = Progress();
    return progress ? progress->GetLevelPrefab() : nullptr;
}

void GameControlChallenge::ProgressPrevLevel() {
    if (Data::GameChallenge* progress = Progress()) progress->PrevLevel();
}

void GameControlChallenge::SetProccess(float value, std::string text) {
    proccessValue = value;
    proccessText = std::move(text);
    // The value and text are stored before this check, so their getters stay right without a HUD.
    KTool::UI::Proccess* bar = gameMenu ? gameMenu->Proccess() : nullptr;
    if (!bar) return;
    // The bar belongs to the modes that measure something; the story's HUD keeps it hidden.
    if (!bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(true);
    bar->SetValue(proccessValue);
    bar->SetText(proccessText);
}

void GameControlChallenge::GameComplete(float playTime_, int humanSave, int humanNeedHelp,
                                        std::vector<std::string> humans) {
    (void)playTime_; // the challenges keep no best time
    BeginComplete();
    // Index and name are read now because NextLevel below moves the selection off the level just
    // won.
    const int levelIndex = LevelIndex();
    UI::Game::PopCompleteShowData data;
    data.levelName = LevelName();
    data.star = 3;
    data.rewardCoin = _reward_coin;
    data.humanSave = humanSave;
    data.humanNeedHelp = humanNeedHelp;
    data.humans = std::move(humans);
    if (Data::GameChallenge* progress = Progress()) {
        const int selected = progress->LevelSelect();
        const int count = progress->Count();
        progress->CompleteLevel();
        // With 10 levels, winning index 3 moves on and gives smarterThan 40; winning index 9
        // leaves the selection there, sets isEndGame and gives 100.
        isNextLevel = selected < count - 1;
        if (isNextLevel) progress->NextLevel();
        data.isEndGame = !isNextLevel;
        data.smarterThan =
            count > 0 ? static_cast<float>(selected + 1) / static_cast<float>(count) * 100.0f : 0.0f;
    }
    if (House::HouseControl* safeHouse = HouseSafe())
        if (House::HouseSkin* skin = safeHouse->GetHouseSkin()) data.houseSafe = skin->GetHouseSafe();
    FinishComplete(levelIndex, std::move(data));
}

} // namespace Tarnwick::Game
