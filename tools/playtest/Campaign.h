#pragma once
// The story from a fresh data folder, level after level in the order the default data names them: each
// level is the one the progress file selects, played in the story scene by its saved play, and the
// progress file is read back after every win and at the end.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tools/playtest/LevelPlay.h"

namespace playtest {

struct CampaignOptions {
    std::string assets;
    /// Saved plays: <plays>/<level>.json.
    std::string plays;
    /// The data folder to play in; it must hold no progress yet (empty: a scratch folder, removed after).
    std::string dataDir;
    PlayOptions play;
};

struct CampaignResult {
    /// Story levels the default data names, and those the progress file says are completed at the end.
    int levels = 0;
    int completed = 0;
    /// Why the run stopped or what the progress file got wrong; empty when every level was won in order.
    std::vector<std::string> problems;
    double simulated = 0;
    bool Ok() const { return problems.empty() && levels > 0 && completed == levels; }
};

/// Plays the whole story; onLevel gets one line a level as it is played.
CampaignResult RunCampaign(const CampaignOptions& options,
                           const std::function<void(const engine::Json&)>& onLevel = {});

/// Story levels with a star in a progress file's text, and the selected level (-1: none or unreadable).
struct StoryProgress {
    int completed = 0;
    int selected = -1;
    std::vector<int> stars; // per level in play order
    std::string error;
};
StoryProgress ReadStoryProgress(const std::string& file);

} // namespace playtest
