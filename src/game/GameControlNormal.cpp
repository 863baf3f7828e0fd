/*
 * Runs a story level from loading to result. RequestLevel picks the prefab, TakeLevel keeps its
 * LevelNormal, StartupLevel sets it going, GameUpdate judges the people's counts, and GameComplete
 * records a win and gathers what is shown for it. These steps share the static levelOverride:
 * while it holds a name, Story returns null, so that level is loaded and judged but the story's
 * selection, stars and coins stay as they were. Without it, the selection in GameNormal decides,
 * and a win moves it on.
 */
#include "game/GameControlNormal.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "data/DisplayName.h"
#include "data/GameData.h"
#include "data/GameNormal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/LevelNormal.h"
#include "game/house/HouseControl.h"
#include "game/house/HouseSafe.h"
#include "game/house/HouseSkin.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "tool/Format.h"
#include "ui/game/GameMenu.h"

namespace Tarnwick::Game {

namespace {
// A level played in place of the selection leaves the story's progress alone.
Data::GameNormal* Story() {
    // Callers treat this null as "record nothing", so a new step that touches progress has to go
    // through Story, not through GameData directly.
    if (!GameControlNormal::LevelOverride().empty()) return nullptr;
    Data::GameData* data = Data::GameData::Instance();
    return data ? &data->GameNormal() : nullptr;
}

/// The story's number for a level played in place of the selection (1 for the first), or 0 when the
/// story does not list that file.
int StoryNumber(const std::string& resource) {
    Data::GameData* data = Data::GameData::Instance();
    if (!data || resource.empty()) return 0;
    const std::string file = engine::Resources::Resolve(typeid(engine::Prefab), resource);
    if (file.empty()) return 0;
    Data::GameNormal& story = data->GameNormal();
    for (int i = 0; i < story.TotalLevel(); ++i) {
        const std::string listed =
            engine::Resources::Resolve(typeid(engine::Prefab), story.LevelPrefabPath(i));
        // The error_code form of equivalent returns false instead of throwing when a path cannot
        // be examined. It catches two spellings of one file that the text comparison misses.
        std::error_code ec;
        if (!listed.empty() && (listed == file || std::filesystem::equivalent(listed, file, ec)))
            return i + 1;
    }
    return 0;
}

} // namespace

ENGINE_REGISTER_COMPONENT(GameControlNormal, GameControl);
void GameControlNormal::Reflect(engine::TypeBuilder<GameControlNormal>& t) {
    t.Field("level", &GameControlNormal::level);
}

void GameControlNormal::SetLevelOverride(std::string resource) {
    std::error_code ec;
    const std::filesystem::path file(resource);
    // A name that is not an existing .json file is kept as given and left to the resource lookup;
    // an empty one ends the override.
    if (file.extension() == ".json" && std::filesystem::is_regular_file(file, ec)) {
        std::vector<std::string> roots = engine::Resources::Roots();
        // Made absolute first, because a bare "Level_5.json" has an empty parent path.
        // "levels/Level_5.json" gives the full path of "levels" as a root and "Level_5" as the
        // resource.
        const std::string folder = std::filesystem::absolute(file, ec).parent_path().string();
        if (std::find(roots.begin(), roots.end(), folder) == roots.end()) roots.insert(roots.begin(), folder);
        engine::Resources::SetRoots(roots);
        resource = file.stem().string();
    }
    levelOverride = std::move(resource);
}

// An override counts as data too, since RequestLevel can load it without the story.
bool GameControlNormal::DataRootExists() const { return Story() != nullptr || !levelOverride.empty(); }

// LevelSelect counts from 0 and this number from 1; -1 means an override is set or there is no
// game data.
int GameControlNormal::LevelIndex() const {
    Data::GameNormal* story = Story();
    return story ? story->LevelSelect() + 1 : -1;
}

// Tries the story number first, then the requested name if nothing loaded, then the level object's
// own name. StoryNumber gives 0 for an unlisted override, which leads to the later cases.
std::string GameControlNormal::LevelName() const {
    Data::GameNormal* story = Story();
    // A story level played on its own is titled as the level selection titles it.
    const int number = story ? story->LevelSelect() + 1 : StoryNumber(levelOverride);
    if (number > 0) {
        std::string word = "Level";
        // Turkish capitalises "i" with its dot, so the upper-casing has to know the language.
        bool turkic = false;
        if (auto* loc = LocalizationManager::Instance()) {
            word = loc->GetLocalizedValue(Key::Level);
            turkic = loc->language() == LanguageChoose::Turkish;
        }
        return TextCase::ToUpper(word, turkic) + " " + std::to_string(number);
    }
    // A level asked for on its own that did not load is named as it was asked for, in the message that says
    // so.
    if (!level) return levelOverride;
    const std::string& name = level->gameObject()->name();
    // A level file of one's own still gets a title in the story's style ("Level_5" → "LEVEL 5").
    if (!levelOverride.empty() && Data::GameData::Instance()) return Data::DisplayName::Of(name, "Level");
    return name;
}

// The need reported is the one-star threshold, the least that wins; -1 without a level.
int GameControlNormal::HumanNeedHelp() const { return level ? level->HumanNeedHelp_1() : -1; }

void GameControlNormal::OnLevelLoadFailed(const std::string& path, const std::string& reason) {
    Data::GameNormal* story = Story();
    // Walks back from the selection and stops at the nearest level whose prefab resolves. With
    // index 4 selected and 3 missing as well, index 2 is taken and offered to the player as level
    // 3.
    int fallback = -1;
    if (story)
        for (int i = story->LevelSelect() - 1; i >= 0 && fallback < 0; --i)
            if (!engine::Resources::Resolve(typeid(engine::Prefab), story->LevelPrefabPath(i)).empty())
                fallback = i;
    // An override, no earlier level to offer, or no menu to ask with: the base class handles the
    // failure.
    if (fallback < 0 || !GetGameMenu()) {
        GameControl::OnLevelLoadFailed(path, reason);
        return;
    }
    const std::string missing = LevelName();
    // Only the selection moves, in memory: the progress file keeps the level reached.
    std::string pattern = "{0} is missing. Continue with {1}?", play = "PLAY", title = "Cannot load";
    std::string word = "Level";
    if (auto* loc = LocalizationManager::Instance()) {
        pattern = loc->GetLocalizedValue(Key::LevelMissingMessage);
        play = loc->ToUpper(loc->GetLocalizedValue(Key::Play));
        title = loc->GetLocalizedValue(Key::LoadFailedTitle);
        word = loc->ToUpper(loc->GetLocalizedValue(Key::Level));
    }
    engine::Log::Warning("story level " + path + " is missing; offering level " +
                         std::to_string(fallback + 1));
    const std::string instead = word + " " + std::to_string(fallback + 1);
    // The button may be pressed after this controller is gone, so the callback holds a Ref and
    // tests it before use.
    engine::Ref<GameControlNormal> self = this;
    GetGameMenu()->ShowLoadFailed(title, KTool::Format(pattern, {missing, instead}), play, [self, fallback] {
        if (!self) return;
        // The story is looked up again at the press, and the selection moves before Startup so
        // that the restart sees the new level.
        if (Data::GameNormal* s = Story()) s->SelectLevel(fallback);
        self->Startup(true);
    });
}

House::HouseControl* GameControlNormal::HouseFire() const { return level ? level->HouseFire() : nullptr; }
House::HouseControl* GameControlNormal::HouseSafe() const { return level ? level->HouseSafe() : nullptr; }

std::shared_ptr<engine::ResourceRequest> GameControlNormal::RequestLevel() {
    if (!levelOverride.empty()) return engine::Resources::LoadAsync<engine::Prefab>(levelOverride);
    Data::GameNormal* story = Story();
    return story ? story->GetLevelPrefab() : nullptr;
}

// False when the instance carries no LevelNormal; level is then null and HasLevel agrees.
bool GameControlNormal::TakeLevel(engine::GameObject* instance) {
    level = instance->GetComponent<LevelNormal>();
    return static_cast<bool>(level);
}

void GameControlNormal::DestroyLevel() {
    if (level) engine::Destroy(level->gameObject());
    level = nullptr;
}

void GameControlNormal::StartupLevel() {
    if (level) level->Startup();
}

void GameControlNormal::ProgressPrevLevel() {
    if (Data::GameNormal* story = Story()) story->PrevLevel();
}

// Ends the level in two ways: when nobody is left in the burning house or on the rope, or earlier,
// once too few are alive for even one star.
void GameControlNormal::GameUpdate() {
    if (!level) return;
    Human::HumanManager* people = GetHumanManager();
    if (!people) return;
    const int h1 = level->HumanNeedHelp_1(), h2 = level->HumanNeedHelp_2(), h3 = level->HumanNeedHelp_3();
    House::HouseControl* fire = HouseFire();
    // A level without a starting house counts as having nobody waiting.
    const int waiting = fire ? fire->HumanCount() : 0;
    if (waiting == 0 && people->HumanInRope() == 0) {
        // Everyone who could go has gone: the saved count decides.
        const int safe = people->HumanSafe();
        // Highest threshold first. With needs of 10, 12 and 14, saving 13 gives two stars and
        // saving 9 gives none, which loses.
        int star = safe >= h3 ? 3 : (safe >= h2 ? 2 : (safe >= h1 ? 1 : 0));
        if (star > 0) {
            DrawRope::RopeControl* rope = GetRopeControl();
            House::HouseControl* safeHouse = HouseSafe();
            GameComplete(star, playTime, rope ? rope->RopeDistance() : 0.0f, safe, h3,
                         safeHouse ? safeHouse->GetHumans() : std::vector<std::string>{});
        } else {
            GameLose();
        }
        // Leaves before the test below, which could otherwise end the same level a second time.
        return;
    }
    // Those already saved count as alive. With needs of 10, 12 and 14 play goes on at 10 alive and
    // is lost at 9.
    const int alive = people->HumanCount() - people->HumanDie();
    if (alive < h1 && alive < h2 && alive < h3) GameLose();
}

// The tests are exact matches tried in order, so one call marks at most one challenge.
void GameControlNormal::OpenChallenges(int levelCurrent) {
    Data::GameData* root = Data::GameData::Instance();
    if (!root) return;
    // Each challenge opens at one story level; only a first win that reaches it marks it new.
    if (levelCurrent == Data::GameHurryUp::_unlock_at_level)
        root->GameHurryUp().SetNewUnlock(true);
    else if (levelCurrent == Data::GameHardest::_unlock_at_level)
        root->GameHardest().SetNewUnlock(true);
    else if (levelCurrent == Data::GameLimit::_unlock_at_level)
        root->GameLimit().SetNewUnlock(true);
}

// Goes through GameComplete like a played win, so stars, coins and progress follow the same rules.
// The rope length passed is the largest float, which no real rope exceeds.
void GameControlNormal::GameSkip() {
    if (!level) return;
    const int h3 = level->HumanNeedHelp_3();
    GameComplete(3, playTime, std::numeric_limits<float>::max(), h3, h3, {});
}

void GameControlNormal::GameComplete(int star, float playTime_, float ropeDistance, int humanSave,
                                     int humanNeedHelp, std::vector<std::string> humans) {
    BeginComplete();
    // Index and name are read before NextLevel below moves the selection; read afterwards, a win
    // on level 5 would be reported as level 6.
    const int levelIndex = LevelIndex();
    UI::Game::PopCompleteShowData data;
    data.levelName = LevelName();
    data.star = star;
    data.humanSave = humanSave;
    data.humanNeedHelp = humanNeedHelp;
    data.humans = std::move(humans);
    // Skipped as a whole for an override: nothing is recorded, no coins are given, and the story
    // fields of data keep their defaults.
    if (Data::GameNormal* story = Story()) {
        const int selected = story->LevelSelect();
        const int total = story->TotalLevel();
        int oldStar = 0;
        story->CompleteLevel(star, playTime_, ropeDistance, oldStar);
        // Coins are paid for a first win alone: two stars give 2 * 50 = 100, while improving an
        // earlier one-star result gives 0.
        data.rewardCoin = oldStar == 0 ? star * LevelNormal::RewardCoin : 0;
        if (data.rewardCoin > 0) OpenChallenges(story->LevelCurrent());
        int indexInChapter = -1;
        if (auto* chapter = story->GetDataChapter(selected, indexInChapter))
            data.isEndChapter = indexInChapter == chapter->Count() - 1;
        // Indices run from 0, so with 20 levels a win at 19 has no next level and ends the game.
        isNextLevel = selected < total - 1;
        if (isNextLevel) story->NextLevel();
        data.isEndGame = !isNextLevel;
        // Position in the story as a percentage: index 4 of 20 levels gives 25. The test on total
        // avoids dividing by zero.
        data.smarterThan =
            total > 0 ? static_cast<float>(selected + 1) / static_cast<float>(total) * 100.0f : 0.0f;
    }
    if (House::HouseControl* safeHouse = HouseSafe())
        if (House::HouseSkin* skin = safeHouse->GetHouseSkin()) data.houseSafe = skin->GetHouseSafe();
    FinishComplete(levelIndex, std::move(data));
}

} // namespace Tarnwick::Game
