/*
 * Checks how a PersistentSingleton finds, creates, keeps and forgets its single component.
 * Instance() returns the registered component or makes one, while Registered() only reports and
 * may give null. The registration is static and therefore outlives a world, so it has to be
 * cleared when the component or its world goes away.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tool/PersistentSingleton.h"

namespace {

class Keeper : public KTool::PersistentSingleton<Keeper> {
public:
    // The base Awake runs first because it settles whether this copy is the duplicate. Only the
    // copy that stays counts itself, so awakened is 1 on the kept instance.
    void Awake() override {
        PersistentSingleton::Awake();
        if (!IsDuplicate()) ++awakened;
    }
    int awakened = 0;
};

TEST(PersistentSingletonTest, InstanceIsCreatedOnDemandOnceAndKeptAcrossScenes) {
    engine::Time::Reset();
    engine::World world;
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(first->awakened, 1);
    EXPECT_EQ(first->gameObject()->scene(), &world.persistentScene());
}

TEST(PersistentSingletonTest, ALaterCopyRemovesItsOwnObject) {
    engine::Time::Reset();
    engine::World world;
    Keeper* first = world.CreateGameObject("First")->AddComponent<Keeper>();
    Keeper* second = world.CreateGameObject("Second")->AddComponent<Keeper>();
    // Being a duplicate is known right after AddComponent, but the object goes only with the next
    // frame, so second must not be used after that frame.
    EXPECT_TRUE(second->IsDuplicate());
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_NE(world.Find("First"), nullptr);
}

TEST(PersistentSingletonTest, AnExistingComponentIsFoundAndADestroyedOneForgotten) {
    engine::Time::Reset();
    engine::World world;
    Keeper* placed = world.CreateGameObject("Placed")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), placed);
    engine::Destroy(placed->gameObject());
    // Destroy takes effect during the frame; afterwards Registered() is null, and the next
    // Instance() has to make a new component.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Keeper::Registered(), nullptr);
    Keeper* made = Keeper::Instance();
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(Keeper::Instance(), made);
}

// The inner block destroys the world while its singleton is still registered; a pointer left
// behind would lead the next world to freed memory.
TEST(PersistentSingletonTest, ATornDownWorldLeavesNoDanglingInstance) {
    {
        engine::World world;
        Keeper::Instance();
    }
    EXPECT_EQ(Keeper::Registered(), nullptr);
}

} // namespace
