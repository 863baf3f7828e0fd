/*
 * Supplies component types with fields of many kinds and a fixture that loads them from test data.
 * DataTest swaps the resource roots and empties the resource cache around each test, and gives it
 * a world of its own.
 */
#pragma once
// Test component types for the data loader and scenes, and a fixture that points resources at tests/data.
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace coretest {

// The gap between 0 and 3 leaves numbers that belong to no member, so tests can tell a checked
// conversion from a plain cast.
enum class Mode { Idle = 0, Run = 3 };
ENGINE_ENUM_NAMES(Mode, {"Idle", Mode::Idle}, {"Run", Mode::Run})

struct Row {
    ENGINE_REFLECT(Row);
    std::string label;
    engine::Ref<engine::GameObject> link;
};

class Holder : public engine::Component {
public:
    ENGINE_REFLECT(Holder);
    int count = 0;
    float speed = 1.0f;
    bool flag = false;
    Mode mode = Mode::Idle;
    engine::Vec2 point;
    engine::Color tint;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Holder> peer;
    std::vector<engine::Ref<engine::Transform>> list;
    std::vector<Row> rows;
    std::shared_ptr<engine::Prefab> spawn;
};

/// Toggles a lamp object every interval seconds with a routine.
class Blinker : public engine::Component {
public:
    ENGINE_REFLECT(Blinker);
    float interval = 1.0f;
    engine::Ref<engine::GameObject> lamp;
    int toggles = 0;
    // toggles changes only through this routine, so a Blinker that never starts stays at 0.
    void Start() override { StartRoutine(Blink()); }

private:
    engine::Routine Blink();
};

/// Survives scene loads.
class Keeper : public engine::Component {
public:
    void Awake() override { engine::DontDestroyOnLoad(gameObject()); }
};

class DataTest : public ::testing::Test {
protected:
    // The current roots are saved before they are replaced. The cache is emptied after the switch,
    // so nothing loaded under the old roots is served to the test.
    void SetUp() override {
        engine::Time::Reset();
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({LIFELINE_TEST_DATA, LIFELINE_ASSET_DIR, LIFELINE_GENERATED_DIR});
        engine::Resources::UnloadAll();
    }
    // Runs before the members are destroyed, so the world and its objects still exist while the
    // resources are unloaded.
    void TearDown() override {
        engine::Resources::UnloadAll();
        engine::Resources::SetRoots(savedRoots);
    }
    std::vector<std::string> savedRoots;
    engine::World world;
};

} // namespace coretest
