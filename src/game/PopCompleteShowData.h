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
    /// Only for the win animation: the vehicle is gone by the time the popup opens.
    engine::Ref<Tarnwick::Game::House::HouseSafe> houseSafe;
    /// The vehicle's kind ("HouseSafe UFO"), which picks the result platform's prop.
    std::string houseName;
    std::vector<std::string> humans;
};

} // namespace Tarnwick::UI::Game
