/*
 * Checks how transforms combine down a parent chain, and how long objects live once they are
 * destroyed or marked to be kept. Each test builds its own World, which owns the objects, so the
 * raw pointers are good while that world lives and the object has not been destroyed. Poses are
 * compared with a small tolerance because rotation goes through floating-point trigonometry.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPoseComposesTranslationRotationAndScale) {
    engine::World world;
    auto* parent = world.CreateGameObject("P")->transform();
    parent->SetLocalPosition({1, 2, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 1});
    auto* child = world.CreateGameObject("C", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns to (0, 2)
    // and lands at (1, 4).
    ExpectNear(child->position(), {1, 4, 0});
    EXPECT_FLOAT_EQ(child->rotation(), 90);
    ExpectNear(child->lossyScale(), {2, 2, 1});
    // Setting a world position runs the chain backwards: (3, 2) - (1, 2) = (2, 0), turned by -90
    // is (0, -2), halved is (0, -1).
    child->SetPosition({3, 2, 0});
    ExpectNear(child->localPosition(), {0, -1, 0});
}

TEST(Transform, SetParentKeepsOrDropsTheWorldPose) {
    engine::World world;
    auto* parent = world.CreateGameObject("P")->transform();
    parent->SetLocalPosition({5, 0, 0});
    parent->SetLocalRotation(30);
    for (bool stays : {true, false}) {
        auto* t = world.CreateGameObject("T")->transform();
        t->SetLocalPosition({1, 1, 0});
        t->SetLocalRotation(10);
        t->SetParent(parent, stays);
        if (stays) {
            ExpectNear(t->position(), {1, 1, 0});
            EXPECT_NEAR(t->rotation(), 10, 1e-4f);
        } else {
            // The local pose is kept as it was, so the world rotation becomes 30 + 10 = 40.
            ExpectNear(t->localPosition(), {1, 1, 0});
            EXPECT_NEAR(t->rotation(), 40, 1e-4f);
        }
        // Detaching leaves the parent childless again for the next pass.
        t->SetParent(nullptr, true);
        EXPECT_EQ(parent->childCount(), 0);
    }
}

TEST(Transform, ParentingUnderOwnDescendantIsRefused) {
    engine::World world;
    auto* a = world.CreateGameObject("A")->transform();
    auto* b = world.CreateGameObject("B", a)->transform();
    // Accepting this would close a loop in the hierarchy; the call is ignored and both links stay
    // as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(a->Find("B"), b);
}

TEST(Ref, ReadsNullOnceItsTargetIsGone) {
    engine::World world;
    auto* g = world.CreateGameObject("A");
    engine::Ref<engine::GameObject> ref = g;
    engine::Ref<engine::Transform> tref = g->transform();
    engine::Ref<engine::GameObject> copy = ref;
    EXPECT_TRUE(ref);
    engine::Destroy(g);
    // Destroy only marks the object; it goes during the next frame, so the Ref still reads as live
    // here.
    EXPECT_TRUE(ref);
    world.Frame(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    // The transform dies with its object, so a Ref to the component clears as well.
    EXPECT_FALSE(tref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
}

TEST(DontDestroyOnLoad, KeepsTheWholeTree) {
    engine::World world;
    auto* root = world.CreateGameObject("Root");
    auto* child = world.CreateGameObject("Child", root->transform());
    // Called on the child, yet the root moves too, because a tree cannot be split between two
    // scenes.
    engine::DontDestroyOnLoad(child);
    EXPECT_EQ(root->scene(), &world.persistentScene());
    EXPECT_EQ(child->scene(), &world.persistentScene());
    EXPECT_TRUE(world.activeScene().objects().empty());
}

} // namespace
