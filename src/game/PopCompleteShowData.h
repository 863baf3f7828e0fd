#pragma once
// The record of a won level, handed to the completion popup.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Tarnwick::Game::House {
class HouseSafe;
}

namespace Tarnwick::UI::Game {

struct PopCompleteShowData {
    std::string levelName;
    int star = 0;
    int rewardCoin = 0;
    float smarterThan = 0.0f;
    bool isEndChapter = false;
    bool isEndGame = false;
    int humanSave = 0;
    int humanNeedHelp = 0;
    engine::Ref<Tarnwick::Game::House::HouseSafe> houseSafe;
    std::vector<std::string> humans;
};

} // namespace Tarnwick::UI::Game
