// Update cost of a level's people and hazards as their numbers grow: one frame of game logic, physics and
// routines (nothing drawn), per count. Each series should grow in step with its count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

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

namespace {

using namespace Tarnwick::Game;
using Human::HumanControl;
using Human::HumanState;

/// A rope laid straight and complete, long enough that nobody arrives while the benchmark runs.
class LongRope : public DrawRope::RopeControl {
public:
    float RopeDistance() const override { return 1.0e5f; }
    engine::Vec2 Item_PointOfRope(float distance) const override { return {-1.5f + distance, -2.0f}; }
    bool RopeComplete() const override { return true; }
};

/// The burning house's roof: where people wait.
class Roof : public Ground {
public:
    float MaxY() override { return -3.0f; }
    float MinY() override { return -3.5f; }
    float MaxX() override { return -1.0f; }
    float MinX() override { return -2.0f; }
};

class Manager : public Human::HumanManager {
public:
    void UseShippedTemplates() {
        prefabHuman = engine::Resources::Load<engine::Prefab>("prefabs/Human");
        defaultPrefabSkin = engine::Resources::Load<engine::Prefab>("Skin/Default/Human_1");
    }
};

/// Plays no level: the benchmark wires the people and the rope itself.
class Level : public GameControl {
public:
    void Wire(Human::HumanManager* h, DrawRope::RopeControl* r) { humanManager = h, ropeControl = r; }
    void Start() override {}
    std::string GameMode() const override { return "BENCH"; }
    int LevelIndex() const override { return -1; }
    std::string LevelName() const override { return "Bench"; }
    House::HouseControl* HouseFire() const override { return nullptr; }
    House::HouseControl* HouseSafe() const override { return nullptr; }
    void GameSkip() override {}

protected:
    bool HasLevel() const override { return false; }
    std::shared_ptr<engine::ResourceRequest> RequestLevel() override { return nullptr; }
    bool TakeLevel(engine::GameObject*) override { return false; }
    void DestroyLevel() override {}
    void StartupLevel() override {}
    void GameUpdate() override {}
    std::string Where() const override { return "bench"; }
    bool DataRootExists() const override { return false; }
};

/// A level's people: all walk to and fro on the roof as a house's people do; half queue for the rope and
/// slide along it, as in a rescue. The frames run until the queue is on the rope, so every frame timed after
/// it costs alike. False (and the benchmark skipped) when the shipped templates make nobody.
bool BuildRescue(engine::World& world, benchmark::State& state, int people) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Time::Reset();
    engine::Random::InitState(7);
    world.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    auto* roof = world.CreateGameObject("Roof")->AddComponent<Roof>();
    auto* rope = world.CreateGameObject("Rope")->AddComponent<LongRope>();
    auto* manager = world.CreateGameObject("Humans")->AddComponent<Manager>();
    manager->UseShippedTemplates();
    auto* levelObject = world.CreateGameObject("Level");
    levelObject->SetActive(false);
    levelObject->AddComponent<Level>()->Wire(manager, rope);
    levelObject->SetActive(true);
    world.Frame(1.0f / 60);
    for (int i = 0; i < people; ++i) {
        HumanControl* h = manager->CreateHuman(false);
        if (!h) {
            state.SkipWithError("no person could be made from the shipped templates");
            return false;
        }
        h->SetGroundTop(roof, true);
        h->StartMovingInGround(engine::Random::Range(0.0f, 0.5f));
        h->SetState(HumanState::Frighten);
        if (i % 2 == 1) h->SetInRope(0.0f);
    }
    // Waiting for room on the rope reads as in the rope at no distance yet.
    const auto waiting = [manager] {
        for (const auto& h : manager->Humans())
            if (h && h->State() == HumanState::InRope && h->DistanceInRope() < 0.0f) return true;
        return false;
    };
    for (int frame = 0; waiting(); ++frame) {
        if (frame > 60 * people) {
            state.SkipWithError("the queue never got onto the rope");
            return false;
        }
        world.Frame(1.0f / 60);
    }
    return true;
}

void BM_PeopleUpdate(benchmark::State& state) {
    const int people = static_cast<int>(state.range(0));
    engine::World world;
    if (!BuildRescue(world, state, people)) return;
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60); // everyone settled into their routine
    for (auto _ : state) world.Frame(1.0f / 60);
    state.counters["people"] = people;
    state.SetComplexityN(people);
}

/// Hazards that stay where they are put and work on their own (turning, swinging, pushing, burning).
constexpr const char* hazardTemplates[] = {"prefabs/danger/DangerChainsaw",  "prefabs/danger/DangerMace",
                                           "prefabs/danger/DangerThorn",     "prefabs/danger/DangerLance",
                                           "prefabs/danger/DangerPunch",     "prefabs/danger/DangerToxic",
                                           "prefabs/danger/DangerLazeEngine"};

/// The rescue of 20 people with a growing number of hazards above the rope, clear of its path.
void BM_HazardUpdate(benchmark::State& state) {
    const int hazards = static_cast<int>(state.range(0));
    engine::World world;
    if (!BuildRescue(world, state, 20)) return;
    std::shared_ptr<engine::Prefab> templates[std::size(hazardTemplates)];
    for (size_t i = 0; i < std::size(hazardTemplates); ++i) {
        templates[i] = engine::Resources::Load<engine::Prefab>(hazardTemplates[i]);
        if (!templates[i] || !templates[i]->root()) {
            // The library keeps the pointer, not the text: the message must outlive this call.
            static std::string message;
            message = std::string("no hazard template ") + hazardTemplates[i];
            state.SkipWithError(message.c_str());
            return;
        }
    }
    for (int i = 0; i < hazards; ++i) {
        const engine::Vec3 at{-2.5f + 0.6f * static_cast<float>(i % 9),
                              0.5f + 0.5f * static_cast<float>(i / 9), 0};
        world.Instantiate(templates[static_cast<size_t>(i) % std::size(templates)]->root(), at);
    }
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
    state.counters["hazards"] = hazards;
    state.SetComplexityN(hazards);
}
BENCHMARK(BM_HazardUpdate)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_PeopleUpdate)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Arg(160)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

} // namespace
