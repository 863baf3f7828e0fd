/*
 * Defines the outcome, difficulty, advert and flow values of play events, and registers a text
 * name for each enumerator. The enumerators and their name tables are separate lists, so a new
 * value has to be added to both.
 */
#pragma once
// Enumerations carried by play events.
#include "engine/core/Registry.h"

namespace VantorNetWork {

// The numbers are written out so that reordering the enumerators does not change their values.
enum class PassLevelStatus { None = 0, Fail = 1, Pass = 2, FailAfterPassed = 3, Repass = 4 };
ENGINE_ENUM_NAMES(PassLevelStatus, {"None", PassLevelStatus::None}, {"Fail", PassLevelStatus::Fail},
                  {"Pass", PassLevelStatus::Pass}, {"FailAfterPassed", PassLevelStatus::FailAfterPassed},
                  {"Repass", PassLevelStatus::Repass})

enum class LevelDifficulty { Easy = 0, Normal = 1, Hard = 2, Hell = 3, God = 4 };
ENGINE_ENUM_NAMES(LevelDifficulty, {"Easy", LevelDifficulty::Easy}, {"Normal", LevelDifficulty::Normal},
                  {"Hard", LevelDifficulty::Hard}, {"Hell", LevelDifficulty::Hell},
                  {"God", LevelDifficulty::God})

enum class AdsType { RewardedVideo = 0, Interstitial = 1 };
ENGINE_ENUM_NAMES(AdsType, {"RewardedVideo", AdsType::RewardedVideo}, {"Interstitial", AdsType::Interstitial})

enum class FlowType { source = 0, sink = 1 };
// These names are lower case, spelled exactly like the enumerators.
ENGINE_ENUM_NAMES(FlowType, {"source", FlowType::source}, {"sink", FlowType::sink})

} // namespace VantorNetWork
