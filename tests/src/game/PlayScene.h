#pragma once
// Stand-ins for the people manager, HUD and vehicle, and a builder for a level with two houses.
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/house/HouseControl.h"
#include "game/house/HouseSafe.h"
#include "game/house/HouseSkin.h"
#include "game/house/RopeNeo.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "game/tutorial/TapAndHold.h"
#include "tool/ui/PopLoading.h"
#include "ui/game/GameMenu.h"

namespace playtest {

using namespace Tarnwick::Game;

/// People whose counters the test sets; boarding removes saved people as the real manager does.
class FakeHumans : public Human::HumanManager {
public:
    void Set(int count, int inRope, int die, int safe) {
        humanCount = count, humanInRope = inRope, humanDie = die, humanSafe = safe;
        humanFrighten = count - inRope - die - safe;
    }
    /// People the level's houses fill in at every start-up, all waiting.
    int created = 0;
    void Startup() override {
        ++startups;
        HumanManager::Startup();
        Set(created, 0, 0, 0);
    }
    void Humans_Destroy(Human::HumanState state, int number) override {
        boardings.push_back(engine::Time::time());
        Board(state, number);
    }
    void Humans_Destroy(Human::HumanState state) override { Board(state, humanSafe); }
    int startups = 0;
    std::vector<float> boardings;

protected:
    // The test sets the counters itself; there are no people to recount.
    void Update_HumanState() override {}

private:
    void Board(Human::HumanState state, int number) {
        if (state != Human::HumanState::Safe) return;
        int n = number < humanSafe ? number : humanSafe;
        humanSafe -= n;
        humanCount -= n;
    }
};

class FakeVehicle : public House::HouseSafe {
public:
    std::string HouseName() const override { return "HouseSafe Test"; }
    float TimeOpenDoorAnim() const override { return 3.0f; }
    void MoveStop() override { ++stops; }
    int stops = 0;
};

class FakeMenu : public Tarnwick::UI::Game::GameMenu {
public:
    void Bind(KTool::UI::PopLoading* pop) { popLoading = pop; }
    int fails() const { return failCount; }
    int completes() const { return completeCount; }
    const Tarnwick::UI::Game::PopCompleteShowData& last() const { return lastComplete; }
};

struct TestSkin : House::HouseSkin {
    void Add(House::HouseSafe* v) { houseSafeRender.emplace_back(v); }
};

struct TestHouse : House::HouseControl {
    void Bind(House::RopeNeo* neo, House::HouseSkin* skin) { ropeNeo = neo, houseSkin = skin; }
    /// People waiting, for levels without real people yet.
    int waiting = 0;
    int HumanCount() const override { return waiting; }
};

/// The pieces of a play scene that the level controller talks to.
struct PlayScene {
    explicit PlayScene(engine::World& w) : world(w) {
        auto* root = world.CreateGameObject("Scene");
        pop = root->AddComponent<KTool::UI::PopLoading>();
        menu = root->AddComponent<FakeMenu>();
        menu->Bind(pop);
        humans = root->AddComponent<FakeHumans>();
        rope = root->AddComponent<DrawRope::RopeControl>();
        tah = root->AddComponent<Tutorial::TapAndHold>();
    }
    /// A level object with a starting house and a safe house (the latter with a vehicle).
    engine::GameObject* MakeLevel(const std::string& name) {
        level = world.CreateGameObject(name);
        fire = House("Fire", {-1.5f, -2}, false);
        safe = House("Safe", {1.5f, 1}, true);
        return level;
    }
    TestHouse* House(const std::string& name, engine::Vec2 at, bool withVehicle) {
        auto* g = world.CreateGameObject(name, level->transform());
        g->transform()->SetPosition(at);
        auto* neoObject = world.CreateGameObject("RopeNeo", g->transform());
        neoObject->AddComponent<House::RopeNeo>();
        auto* skinObject = world.CreateGameObject("Skin", g->transform());
        auto* skin = skinObject->AddComponent<TestSkin>();
        if (withVehicle) {
            auto* v = world.CreateGameObject("Vehicle", skinObject->transform());
            vehicle = v->AddComponent<FakeVehicle>();
            skin->Add(vehicle);
        }
        auto* house = g->AddComponent<TestHouse>();
        house->Bind(neoObject->GetComponent<House::RopeNeo>(), skin);
        return house;
    }

    engine::World& world;
    KTool::UI::PopLoading* pop = nullptr;
    FakeMenu* menu = nullptr;
    FakeHumans* humans = nullptr;
    DrawRope::RopeControl* rope = nullptr;
    Tutorial::TapAndHold* tah = nullptr;
    engine::GameObject* level = nullptr;
    TestHouse* fire = nullptr;
    TestHouse* safe = nullptr;
    FakeVehicle* vehicle = nullptr;
};

} // namespace playtest
