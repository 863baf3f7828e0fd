/*
 * Plays a level as a stack of parts, with partIndex deciding which houses, blocks and need the
 * accessors return. Startup resets it to 0 and prepares the whole stack; for later parts the
 * caller sets the index and then calls NextPart, which turns the former safe house into the
 * burning one and sends the camera up. Validate works from the top part down, so that enough
 * people can be carried through.
 */
#include "game/LevelHardest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/block/BlockObject.h"
#include "game/house/HouseControl.h"
#include "tool/background/BackgroundControl.h"
#include "tool/resolution/CameraRect.h"

namespace Tarnwick::Game {

void LevelHardestPart::Reflect(engine::TypeBuilder<LevelHardestPart>& t) {
    t.Field("houseSafe", &LevelHardestPart::houseSafe)
        .Field("blocks", &LevelHardestPart::blocks)
        .Field("humanNeedHelp", &LevelHardestPart::humanNeedHelp);
}

int LevelHardestPart::HumanInBlock() const {
    int onBlocks = 0;
    for (const auto& block : blocks)
        if (block) onBlocks += block->HumanCount();
    return onBlocks;
}

ENGINE_REGISTER_COMPONENT(LevelHardest, engine::Component);
void LevelHardest::Reflect(engine::TypeBuilder<LevelHardest>& t) {
    t.Field("houseFire", &LevelHardest::houseFire)
        .Field("levelParts", &LevelHardest::levelParts)
        .Field("humanInHouseFire", &LevelHardest::humanInHouseFire);
}

void LevelHardest::Awake() {
    for (const std::string& change : Validate()) engine::Log::Warning("level " + name() + ": " + change);
}

// The one bounds check for the accessors: outside the list they get null, and pass on null or a
// need of 0.
const LevelHardestPart* LevelHardest::Part(int index) const {
    return index >= 0 && index < PartCount() ? &levelParts[static_cast<size_t>(index)] : nullptr;
}

// Part 0 has a starting house of its own; part 2, for example, starts from part 1's safe house.
House::HouseControl* LevelHardest::HouseFire() const {
    if (partIndex == 0) return houseFire.get();
    const LevelHardestPart* previous = Part(partIndex - 1);
    return previous ? previous->HouseSafe() : nullptr;
}

House::HouseControl* LevelHardest::HouseSafe() const {
    const LevelHardestPart* part = Part(partIndex);
    return part ? part->HouseSafe() : nullptr;
}

const std::vector<engine::Ref<Block::BlockObject>>* LevelHardest::Blocks() const {
    const LevelHardestPart* part = Part(partIndex);
    return part ? &part->Blocks() : nullptr;
}

int LevelHardest::HumanNeedHelp() const {
    const LevelHardestPart* part = Part(partIndex);
    return part ? part->HumanNeedHelp() : 0;
}

void LevelHardest::StartupBlocks() {
    if (const auto* blocks = Blocks())
        for (const auto& block : *blocks)
            if (block) block->Startup();
}

void LevelHardest::Startup() {
    partIndex = 0;
    if (House::HouseControl* fire = HouseFire()) fire->StartupDanger(humanInHouseFire);
    if (House::HouseControl* safe = HouseSafe()) safe->StartupSafe(HumanNeedHelp());
    StartupBlocks();
    // The houses further up wait as safe houses, without a counter until their part begins.
    for (int i = 1; i < PartCount(); ++i)
        if (House::HouseControl* above = levelParts[static_cast<size_t>(i)].HouseSafe()) {
            // Prepared with its own part's need, not the current one. NextPart calls StartupSafe
            // again when that part begins.
            above->StartupSafe(levelParts[static_cast<size_t>(i)].HumanNeedHelp());
            if (above->Canvas()) above->Canvas()->SetEnabled(false);
        }
}

// Does not advance partIndex itself: SetPartIndex has to come first, or the current part is
// started again. An index past the last part does nothing.
void LevelHardest::NextPart() {
    if (partIndex >= PartCount()) return;
    // No new people: those who reached the former safe house wait on it as it burns.
    if (House::HouseControl* fire = HouseFire()) fire->StartupDanger(0);
    if (House::HouseControl* safe = HouseSafe()) safe->StartupSafe(HumanNeedHelp());
    StartupBlocks();
    StartRoutine(MoveToCamera());
}

// Houses at heights 0 and 8 give 4 + 0.75 = 4.75. With either house missing the result is 0.
float LevelHardest::CameraTargetY() const {
    House::HouseControl* fire = HouseFire();
    House::HouseControl* safe = HouseSafe();
    if (!fire || !safe) return 0.0f;
    return (fire->transform()->position().y + safe->transform()->position().y) * 0.5f + _camera_offset_y;
}

// Moves the camera a step per frame towards a target fixed at the start, so houses that move later
// do not change it. Without a CameraRect it ends at once.
engine::Routine LevelHardest::MoveToCamera() {
    auto* fitter = KTool::FixResolution::CameraRect::Instance();
    if (!fitter) co_return;
    engine::Transform* cam = fitter->transform();
    const engine::Vec3 start = cam->position();
    const engine::Vec3 target{start.x, CameraTargetY(), start.z};
    while (true) {
        engine::Vec3 at = cam->position();
        const engine::Vec3 delta = target - at;
        const float distance = delta.magnitude();
        if (distance <= 0.00001f) break;
        const float step = _camera_speed * engine::Time::deltaTime();
        // A step that would overshoot lands exactly on the target, which makes the next distance 0
        // and ends the loop. At 10 units a second, a frame of 0.02 seconds moves 0.2.
        cam->SetPosition(step >= distance ? target : at + delta * (step / distance));
        // The background is moved in the same frame, from the camera's new position, so the two
        // stay together.
        if (auto* background = KTool::Background::BackgroundControl::Instance())
            background->SetPosition({cam->position().x, cam->position().y});
        co_await engine::EndOfFrame();
    }
}

std::vector<std::string> LevelHardest::Validate() {
    std::vector<std::string> changes;
    auto raise = [&](int& value, int bound, const std::string& what) {
        if (value >= bound) return;
        changes.push_back(engine::Str(what, " raised from ", value, " to ", bound));
        value = bound;
    };
    const int last = PartCount() - 1;
    // Top part first, since each bound uses the need of the part above after its own correction;
    // the other way round, a later raise would leave the parts below too low.
    for (int i = last; i >= 0; --i) {
        LevelHardestPart& part = levelParts[static_cast<size_t>(i)];
        const std::string what = engine::Str("levelParts[", i, "].humanNeedHelp");
        if (i == last) {
            raise(part.humanNeedHelp, 1, what);
        } else {
            const LevelHardestPart& next = levelParts[static_cast<size_t>(i + 1)];
            // People on the next part's blocks join there and need not be brought along: a next
            // need of 12 with 2 on its blocks requires 10 here.
            raise(part.humanNeedHelp, next.humanNeedHelp - next.HumanInBlock(), what);
        }
    }
    // Same rule for the ground: the first house must hold what part 0 needs beyond the people on
    // its blocks.
    if (!levelParts.empty())
        raise(humanInHouseFire, levelParts[0].humanNeedHelp - levelParts[0].HumanInBlock(),
              "humanInHouseFire");
    return changes;
}

} // namespace Tarnwick::Game
