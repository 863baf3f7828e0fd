#pragma once
// A multi-part level: parts stacked bottom to top; each part's safe house becomes the next part's
// starting house, and the people saved so far must be carried on to the top.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "game/LevelHardestPart.h"

namespace Tarnwick::Game {

class LevelHardest : public engine::Component {
public:
    ENGINE_REFLECT(LevelHardest);
    static constexpr int RewardCoin = 150;
    /// Units a second the camera climbs to a new part.
    static constexpr float _camera_speed = 10.0f;
    /// How far above the midpoint between a part's houses the camera settles.
    static constexpr float _camera_offset_y = 0.75f;

    int PartCount() const { return static_cast<int>(levelParts.size()); }
    int PartIndex() const { return partIndex; }
    void SetPartIndex(int value) { partIndex = value; }
    int HumanInHouseFire() const { return humanInHouseFire; }
    /// The first part's starting house, else the previous part's safe house.
    House::HouseControl* HouseFire() const;
    /// The current part's safe house.
    House::HouseControl* HouseSafe() const;
    const std::vector<engine::Ref<Block::BlockObject>>* Blocks() const;
    /// People the current part's safe house must receive.
    int HumanNeedHelp() const;
    const LevelHardestPart* Part(int index) const;

    int GetStar(int humanSafe) const { return humanSafe >= HumanNeedHelp() ? 3 : 0; }
    int GetStar(int humanCount, int humanDie) const { return GetStar(humanCount - humanDie); }

    /// Starts the first part.
    void Startup();
    /// Starts the part at PartIndex: the former safe house burns with the people on it, the next safe
    /// house opens, and the camera climbs to them.
    void NextPart();
    /// Where the camera settles for the current part (its x stays).
    float CameraTargetY() const;

    /// Raises the needs to the authoring rules, last part first; returns one line per change.
    std::vector<std::string> Validate();
    void Awake() override;

    /// For code that assembles levels (tests, tools).
    void SetHouseFire(House::HouseControl* house) { houseFire = house; }
    void SetParts(std::vector<LevelHardestPart> parts) { levelParts = std::move(parts); }
    void SetHumanInHouseFire(int value) { humanInHouseFire = value; }

private:
    void StartupBlocks();
    engine::Routine MoveToCamera();

    engine::Ref<House::HouseControl> houseFire;
    std::vector<LevelHardestPart> levelParts;
    int humanInHouseFire = 10;
    int partIndex = 0;
};

} // namespace Tarnwick::Game
