/*
 * Runs a level made of several parts under one win. GameUpdate waits until the starting house and
 * the rope are empty, then loses, completes the level or steps to the next part. A step raises the
 * part index, lets the level switch over with NextPart and calls StartPart, which connects rope,
 * rescue and guide to the houses the level now reports. The bar counts finished parts, and the
 * view returns to the bottom whenever a level is cleared or started.
 */
#include "game/GameControlHardest.h"

#include "data/GameData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/LevelHardest.h"
#include "game/house/HouseControl.h"
#include "game/house/RopeNeo.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "game/tutorial/TapAndHold.h"
#include "tool/Format.h"
#include "tool/background/BackgroundControl.h"
#include "tool/resolution/CameraRect.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(GameControlHardest, GameControlChallenge);
void GameControlHardest::Reflect(engine::TypeBuilder<GameControlHardest>& t) {
    t.Field("level", &GameControlHardest::level);
}

Data::GameChallenge* GameControlHardest::Progress() const {
    Data::GameData* data = Data::GameData::Instance();
    return data ? &data->GameHardest() : nullptr;
}

std::string GameControlHardest::LevelObjectName() const { return level ? level->gameObject()->name() : ""; }
House::HouseControl* GameControlHardest::HouseFire() const { return level ? level->HouseFire() : nullptr; }
House::HouseControl* GameControlHardest::HouseSafe() const { return level ? level->HouseSafe() : nullptr; }

bool GameControlHardest::TakeLevel(engine::GameObject* instance) {
    level = instance->GetComponent<LevelHardest>();
    return static_cast<bool>(level);
}

// Destroys the whole level object, not just the component, and drops the reference so that
// HasLevel turns false at once.
void GameControlHardest::DestroyLevel() {
    if (level) engine::Destroy(level->gameObject());
    level = nullptr;
}

void GameControlHardest::ResetView() {
    if (auto* fitter = KTool::FixResolution::CameraRect::Instance()) {
        engine::Transform* cam = fitter->transform();
        // Only x and y return to zero; the camera keeps its own depth.
        cam->SetPosition({0.0f, 0.0f, cam->position().z});
    }
    if (auto* background = KTool::Background::BackgroundControl::Instance())
        background->SetPosition({0.0f, 0.0f});
}

void GameControlHardest::BeforeCamera() { ResetView(); }

void GameControlHardest::StartupLevel() {
    if (level) level->Startup();
}

// The index counts from zero, so it equals the parts already done: the first of three shows "0/3"
// with an empty bar, the last "2/3". A count of zero gives an empty bar instead of a division by
// zero.
void GameControlHardest::ShowParts() {
    const int index = level ? level->PartIndex() : 0;
    const int count = level ? level->PartCount() : 0;
    SetProccess(count > 0 ? static_cast<float>(index) / static_cast<float>(count) : 0.0f,
                KTool::Format(_format_part_proccess, {std::to_string(index), std::to_string(count)}));
}

void GameControlHardest::SetupHud() { ShowParts(); }

void GameControlHardest::ToDefault() {
    GameControl::ToDefault();
    ResetView();
}

void GameControlHardest::StartPart() {
    House::HouseControl* fire = HouseFire();
    House::HouseControl* safe = HouseSafe();
    if (fire) {
        fire->SetIsEnableRescuing(true);
        if (fire->GetRopeNeo()) fire->GetRopeNeo()->SetRopeControl(GetRopeControl());
    }
    // The guide is reset before it gets the new house, so nothing of the part before carries over.
    if (Tutorial::TapAndHold* guide = TutorialTAH()) {
        guide->ToDefault();
        guide->SetHouseDanger(fire);
    }
    // The rope needs an anchor in both houses and is not started if either is missing. The -1 is
    // the same value RopeLimit returns for modes without a limit.
    DrawRope::RopeControl* rope = GetRopeControl();
    if (rope && fire && safe && fire->GetRopeNeo() && safe->GetRopeNeo())
        rope->Startup(fire->GetRopeNeo()->Position(), safe->GetRopeNeo()->Position(),
                      fire->GetRopeNeo()->RopeNut(), PlayCamera(), -1.0f);
    ShowParts();
}

void GameControlHardest::GameUpdate() {
    if (!level) return;
    Human::HumanManager* people = GetHumanManager();
    if (!people) return;
    const int need = level->HumanNeedHelp();
    House::HouseControl* fire = HouseFire();
    const int waiting = fire ? fire->HumanCount() : 0;
    // While people wait or hang on the rope, the part can only be lost: with 10 people, 3 dead and
    // 8 needed, 7 are left and the level ends early.
    if (waiting > 0 || people->HumanInRope() > 0) {
        if (people->HumanCount() - people->HumanDie() < need) GameLose();
        return;
    }
    if (people->HumanSafe() < need) {
        GameLose();
        return;
    }
    if (level->PartIndex() >= level->PartCount() - 1) {
        House::HouseControl* safeHouse = HouseSafe();
        GameComplete(playTime, people->HumanSafe(), need,
                     safeHouse ? safeHouse->GetHumans() : std::vector<std::string>{});
        return;
    }
    // The emptied house must not run a rescue of its own: its hold would unlock the rope under the
    // people of the next part.
    if (fire) fire->SetIsEnableRescuing(false);
    // The index goes up first, and StartPart comes last because it reads the houses and the index
    // afresh from the level.
    level->SetPartIndex(level->PartIndex() + 1);
    level->NextPart();
    StartPart();
}

int GameControlHardest::HumanNeedHelp() const { return level ? level->HumanNeedHelp() : -1; }

void GameControlHardest::GameSkip() {
    if (!level) return;
    GameComplete(playTime, level->HumanNeedHelp(), level->HumanNeedHelp(), {});
}

} // namespace Tarnwick::Game
