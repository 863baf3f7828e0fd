#pragma once
// A headless play scene for people: a camera, a straight rope, a level controller, a burning and a safe
// ground, and a people manager using the shipped person and skin templates.
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/UserData.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/GameControl.h"
#include "game/house/Ground.h"
#include "game/house/HouseControl.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "src/game/StubControl.h"

namespace peopletest {

using namespace Tarnwick::Game;
using Human::HumanControl;
using Human::HumanState;

/// A rope laid straight from one point to another, complete at once.
class StraightRope : public DrawRope::RopeControl {
public:
    void Lay(engine::Vec2 from, engine::Vec2 to) {
        start = from;
        end = to;
    }
    float RopeDistance() const override { return engine::Vec2::Distance(start, end); }
    engine::Vec2 Item_PointOfRope(float distance) const override {
        const float length = RopeDistance();
        if (length <= 0) return start;
        return start + (end - start) * (engine::Mathf::Clamp(distance, 0.0f, length) / length);
    }
    bool RopeComplete() const override { return true; }

private:
    engine::Vec2 start, end;
};

/// A surface with given bounds.
class BoxGround : public Ground {
public:
    void Set(float minX_, float maxX_, float minY_, float maxY_) {
        minX = minX_, maxX = maxX_, minY = minY_, maxY = maxY_;
    }
    float MaxY() override { return maxY; }
    float MinY() override { return minY; }
    float MaxX() override { return maxX; }
    float MinX() override { return minX; }

private:
    float minX = -1, maxX = 1, minY = -0.5f, maxY = 0;
};

/// The house at the rope's end, taking arrivals as the safe house does: onto its roof, saved, walking.
class SafeHouse : public House::HouseControl {
public:
    BoxGround* roof = nullptr;
    int arrivals = 0;
    void Humans_Add(HumanControl* human) override {
        ++arrivals;
        human->SetGroundTop(roof, true);
        human->StartMovingInGround(0.0f);
        human->SetStateField(HumanState::Safe);
        humans.emplace_back(human);
    }
};

/// A people manager whose templates and skin catalogue the test sets.
class Manager : public Human::HumanManager {
public:
    void SetTemplates(std::shared_ptr<engine::Prefab> human, std::shared_ptr<engine::Prefab> skin) {
        prefabHuman = std::move(human);
        defaultPrefabSkin = std::move(skin);
    }
    void SetSpace(float space) { humanSpaceInRope = space; }
    /// Gives the scene a user data store in which this group is owned and selected.
    void SelectGroup(const Human::HumanSkinGroup& group) {
        if (auto* old = Tarnwick::Data::UserData::Instance())
            engine::World::Current().DestroyImmediate(old->gameObject());
        auto* data = engine::CreateGameObject("UserData")->AddComponent<Tarnwick::Data::UserData>();
        engine::Json defaults = {
            {"GroupSkinSelect", 0},
            {"GroupSkin", {{{"Name", group.name}, {"IsOwn", true}, {"Skins", group.skins}}}}};
        data->SetDefaultData(&defaults);
    }
};

/// A level controller with no level of its own: it only wires the rope, the people and the safe house.
using Level = playtest::StubControl;

inline std::shared_ptr<engine::Prefab> LoadPrefab(const std::string& path) {
    std::string error;
    auto prefab = engine::Resources::Load<engine::Prefab>(path, &error);
    EXPECT_TRUE(prefab) << error;
    return prefab;
}

/// The scene: camera at the origin (10 units high), burning ground [-2, -1] x .. -3, safe ground [1, 2.5]
/// up to 2, a rope from (-5, 0) to (5, 0).
class PeopleScene : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Time::Reset();
        engine::Random::InitState(7);
        auto* cam = world.CreateGameObject("Main Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();

        fire = world.CreateGameObject("Fire")->AddComponent<BoxGround>();
        fire->Set(-2.0f, -1.0f, -3.5f, -3.0f);
        auto* safeObject = world.CreateGameObject("Safe");
        auto* roofObject = world.CreateGameObject("Roof", safeObject->transform());
        roof = roofObject->AddComponent<BoxGround>();
        roof->Set(1.0f, 2.5f, 1.5f, 2.0f);
        safe = safeObject->AddComponent<SafeHouse>();
        safe->roof = roof;

        rope = world.CreateGameObject("Rope")->AddComponent<StraightRope>();
        rope->Lay({-5, 0}, {5, 0});
        manager = world.CreateGameObject("Humans")->AddComponent<Manager>();
        manager->SetTemplates(LoadPrefab("prefabs/Human"), LoadPrefab("Skin/Default/Human_1"));

        auto* levelObject = world.CreateGameObject("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Level>();
        level->Wire(manager, rope, safe);
        levelObject->SetActive(true);
    }

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    /// A new person waiting on the burning ground, at its middle.
    HumanControl* Waiting() {
        HumanControl* h = manager->CreateHuman(false);
        h->SetGroundTop(fire, false);
        h->SetState(HumanState::Frighten);
        return h;
    }

    engine::World world;
    BoxGround* fire = nullptr;
    BoxGround* roof = nullptr;
    SafeHouse* safe = nullptr;
    StraightRope* rope = nullptr;
    Manager* manager = nullptr;
    Level* level = nullptr;
};

} // namespace peopletest
