#pragma once
// A level controller that plays no level: tests wire the parts they need and set its state.
#include <memory>
#include <string>

#include "game/GameControl.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"

namespace playtest {

class StubControl : public Tarnwick::Game::GameControl {
public:
    void Wire(Tarnwick::Game::Human::HumanManager* h, DrawRope::RopeControl* r,
              Tarnwick::Game::House::HouseControl* safe_) {
        humanManager = h, ropeControl = r, safe = safe_;
    }
    void Set(Tarnwick::Game::GameState s) { state = s; }
    // No start-up: it would load nothing and put the state back to End.
    void Start() override {}

    std::string GameMode() const override { return "TEST"; }
    int LevelIndex() const override { return -1; }
    std::string LevelName() const override { return "Test"; }
    Tarnwick::Game::House::HouseControl* HouseFire() const override { return nullptr; }
    Tarnwick::Game::House::HouseControl* HouseSafe() const override { return safe; }
    void GameSkip() override {}

protected:
    bool HasLevel() const override { return false; }
    std::shared_ptr<engine::ResourceRequest> RequestLevel() override { return nullptr; }
    bool TakeLevel(engine::GameObject*) override { return false; }
    void DestroyLevel() override {}
    void StartupLevel() override {}
    void GameUpdate() override {}
    std::string Where() const override { return "test"; }
    bool DataRootExists() const override { return false; }

private:
    Tarnwick::Game::House::HouseControl* safe = nullptr;
};

} // namespace playtest
