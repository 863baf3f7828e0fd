/*
 * Runs a house in one of two roles, chosen by StartupDanger or StartupSafe, which set the state
 * that the other methods branch on. In the danger role a press locks the rope and starts the
 * Rescuing routine, which sends people from the front of the humans queue onto the rope while the
 * hold lasts. In the safe role Update ignores input, and Humans_Add takes in arrivals and renews
 * the counter. The isRescuing flag links the two sides: input sets and clears it, and the routine
 * watches it.
 */
#include "game/house/HouseControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameControl.h"
#include "game/house/GroundSquare.h"
#include "game/house/HouseSkin.h"
#include "game/house/RopeNeo.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "tool/Format.h"
#include "tool/background/BackgroundControl.h"
#include "tool/background/ImageControl.h"

namespace Tarnwick::Game::House {

ENGINE_REGISTER_COMPONENT(HouseControl, Land);
void HouseControl::Reflect(engine::TypeBuilder<HouseControl>& t) {
    t.Field("houseSkin", &HouseControl::houseSkin)
        .Field("canvas", &HouseControl::canvas)
        .Field("txtHumanProccess", &HouseControl::txtHumanProccess)
        .Field("state", &HouseControl::state);
}

void HouseControl::Start() {
    // Level ground wears the platform of the background shown behind it.
    auto* background = KTool::Background::BackgroundControl::Instance();
    KTool::Background::ImageControl* current = background ? background->BackgroundCurrent() : nullptr;
    // The ground keeps its own picture if there is no background, no current image or no platform
    // picture.
    if (current && ground && current->SpritePlatform()) ground->SetPlatform(current->SpritePlatform());
}

// Brings rope end and house picture into line with state, so state must be set before the call.
void HouseControl::ChangeState() {
    RopeNeo* neo = GetRopeNeo();
    if (state == LandState::Safe) {
        if (neo) neo->SetNeoSafe();
        if (houseSkin) houseSkin->SetHouseSafe();
    } else {
        if (neo) neo->SetNeoDanger();
        if (houseSkin) houseSkin->SetHouseDange();
    }
}

// Reads humanNeedHelp as the target, so that must be set first: 2 saved of 5 shows "2/5".
void HouseControl::SetCounter(int saved) {
    if (txtHumanProccess)
        txtHumanProccess->SetText(
            KTool::Format(_format_human_proccess, {std::to_string(saved), std::to_string(humanNeedHelp)}));
}

void HouseControl::StartupDanger(int humanInHouseFire) {
    // The state comes before the people are made, because Humans_Add reads it to choose their
    // start value and mood.
    state = LandState::Danger;
    ChangeState();
    GameControl* gc = GameControl::Instance();
    ropeControl = gc ? gc->GetRopeControl() : nullptr;
    Human::HumanManager* people = gc ? gc->GetHumanManager() : nullptr;
    for (int i = 0; people && i < humanInHouseFire; ++i)
        if (Human::HumanControl* human = people->CreateHuman(false)) Humans_Add(human);
    // This also reaches people who were in the list before this call.
    for (auto& human : humans)
        if (human) human->SetState(Human::HumanState::Frighten);
    // World canvases draw through the main camera, which is the camera fitter's.
    if (canvas) canvas->SetEnabled(false);
    if (txtHumanProccess) txtHumanProccess->SetText("");
}

void HouseControl::StartupSafe(int humanNeedHelp_) {
    state = LandState::Safe;
    ChangeState();
    // Stored ahead of SetCounter below, which prints it: a target of 5 starts as "0/5".
    humanNeedHelp = humanNeedHelp_;
    GameControl* gc = GameControl::Instance();
    ropeControl = gc ? gc->GetRopeControl() : nullptr;
    for (auto& human : humans)
        if (human) human->SetStateField(Human::HumanState::Safe);
    if (canvas) canvas->SetEnabled(true);
    // The counter starts at nought whoever already stands here.
    SetCounter(0);
}

void HouseControl::Humans_Add(Human::HumanControl* human) {
    if (!human) return;
    human->SetGroundTop(ground.get(), true);
    human->StartMovingInGround(state == LandState::Danger ? engine::Random::Range(0.0f, 0.5f) : 0.0f);
    if (state == LandState::Safe)
        human->SetStateField(Human::HumanState::Safe);
    else
        human->SetState(Human::HumanState::Frighten);
    // Appending keeps arrival order, which Rescuing uses as its queue, and must come before the
    // count so that the newcomer is included.
    humans.emplace_back(human);
    if (state == LandState::Safe) SetCounter(HumanCount());
}

std::vector<std::string> HouseControl::GetHumans() const {
    std::vector<std::string> names;
    names.reserve(humans.size());
    for (const auto& human : humans)
        if (human) names.push_back(human->SkinName());
    return names;
}

void HouseControl::Update() {
    if (state == LandState::Safe) return;
    // A press anywhere is passed on, and BtnRescuing_Down decides whether it counts; lifting
    // merely clears the flag, which the routine notices when it next resumes.
    if (engine::Input::GetMouseButtonDown(0))
        BtnRescuing_Down();
    else if (engine::Input::GetMouseButtonUp(0) && isRescuing)
        isRescuing = false;
}

bool HouseControl::InRescueBand(float y, float screenHeight) {
    // Scales the bands to the real screen: at a height of 960 the unit is 0.5, so a touch must lie
    // strictly between 70 and 810.
    const float unit = screenHeight / 1920.0f;
    return y > unit * static_cast<float>(mouseRescuing_bot) &&
           y < screenHeight - unit * static_cast<float>(mouseRescuing_top);
}

void HouseControl::BtnRescuing_Down() {
    DrawRope::RopeControl* rope = ropeControl.get();
    // The hold needs a finished rope that is not being dragged, and a second press during a hold
    // is ignored.
    if (!isEnableRescuing || !rope || rope->RopeDrag() || !rope->RopeComplete() || isRescuing) return;
    if (!InRescueBand(engine::Input::mousePosition().y, static_cast<float>(engine::Screen::height()))) return;
    rope->SetRopeLockInput(true);
    // Set before the routine starts, since its first loop tests this flag and would end at once if
    // it were false.
    isRescuing = true;
    StartRoutine(Rescuing());
}

void HouseControl::BtnRescuing_Up() {
    if (isRescuing) isRescuing = false;
}

// Works in two stages: it sends people off while the hold lasts, then waits for the rope to empty
// before unlocking it. Lifting the pointer ends just the first stage.
engine::Routine HouseControl::Rescuing() {
    auto levelState = [] {
        GameControl* gc = GameControl::Instance();
        // A missing GameControl counts as the end of the level, so the sending loop stops.
        return gc ? gc->State() : GameState::End;
    };
    while (isRescuing && !humans.empty() && levelState() != GameState::End) {
        // In a state other than Run or End the hold stays alive but nobody is sent.
        if (levelState() == GameState::Run) {
            // A person destroyed while waiting would block the queue for good.
            while (!humans.empty() && !humans.front()) humans.erase(humans.begin());
            if (!humans.empty()) {
                Human::HumanControl* first = humans.front().get();
                // At most one person leaves per frame, and the front one holds up the rest until
                // there is room at the rope's start.
                if (first->CheckRopeSpace(0.0f)) {
                    // The pointer was copied out beforehand because erasing shifts the next person
                    // to the front.
                    humans.erase(humans.begin());
                    first->SetInRope(0.0f);
                }
            }
        }
        // Gives the frame back on each pass; without it the loop would never let the flag, the
        // level state or the rope change.
        co_await engine::EndOfFrame();
    }
    // The loop can also end with the pointer still down, when the queue runs empty or the level
    // ends, so the flag is cleared here too.
    isRescuing = false;
    // The rope stays locked until everyone on it has arrived or died.
    while (true) {
        GameControl* gc = GameControl::Instance();
        Human::HumanManager* people = gc ? gc->GetHumanManager() : nullptr;
        // Without a manager there is nobody to count, so the wait ends rather than going on for
        // ever.
        if (!people || people->HumanInRope() < 1) break;
        co_await engine::EndOfFrame();
    }
    // The reference is read again because the rope may have gone during the wait.
    if (DrawRope::RopeControl* rope = ropeControl.get()) rope->SetRopeLockInput(false);
}

} // namespace Tarnwick::Game::House
