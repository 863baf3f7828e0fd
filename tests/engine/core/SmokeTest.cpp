/*
 * Checks that an object made in a fresh world is active at once.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(World, CreatesObjects) {
    engine::World world;
    auto* g = world.CreateGameObject("A");
    EXPECT_TRUE(g->activeInHierarchy());
}
