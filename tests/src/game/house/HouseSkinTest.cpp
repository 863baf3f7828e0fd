/*
 * Checks that a house skin shows one fitting picture at a time: a vehicle when the house is a safe
 * one, a burning variant when it is in danger. SkinScene builds a skin with a chosen number of
 * each, and the tests switch it back and forth under many random seeds while looking at which
 * objects are active. The last test covers the burning variant itself, which has to switch a
 * separate fire object along with its own.
 */
#include <gtest/gtest.h>

#include "game/house/FlameAnimator.h"
#include "src/game/house/HouseFixture.h"

using namespace housetest;

namespace {

struct SkinScene {
    // Either count may be zero. Objects go into the skin and into these vectors in the same order,
    // so cars[i] is the i-th vehicle in the skin.
    explicit SkinScene(engine::World& world, int vehicles, int variants) {
        auto* g = world.CreateGameObject("Skin");
        skin = g->AddComponent<TestSkin>();
        for (int i = 0; i < vehicles; ++i) {
            auto* v = world.CreateGameObject("Vehicle", g->transform())->AddComponent<FakeVehicle>();
            skin->AddVehicle(v);
            cars.push_back(v);
        }
        for (int i = 0; i < variants; ++i) {
            auto* d = world.CreateGameObject("Burning", g->transform())->AddComponent<House::HouseDanger>();
            skin->AddDanger(d);
            burning.push_back(d);
        }
    }
    TestSkin* skin = nullptr;
    std::vector<FakeVehicle*> cars;
    std::vector<House::HouseDanger*> burning;
};

TEST(HouseSkin, ASkinWithOneVehicleAlwaysShowsIt) {
    engine::World world;
    SkinScene s(world, 1, 2);
    // With a single vehicle the choice has one possible result, so no seed may leave the house
    // without it.
    for (uint32_t seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        s.skin->SetHouseSafe();
        EXPECT_EQ(s.skin->GetHouseSafe(), s.cars[0]);
        EXPECT_TRUE(s.cars[0]->gameObject()->activeSelf());
        EXPECT_EQ(s.skin->HouseDange(), nullptr);
        for (auto* d : s.burning) EXPECT_FALSE(d->gameObject()->activeSelf());
        // Hides the vehicle again, so the next round proves that SetHouseSafe shows it and not
        // that it was still visible.
        s.skin->SetHouseDange();
        EXPECT_FALSE(s.cars[0]->gameObject()->activeSelf());
    }
    // One Init for each of the 20 switches to safe, and none from the switches to danger.
    EXPECT_EQ(s.cars[0]->inits, 20);
}

TEST(HouseSkin, ExactlyOneVehicleOrOneBurningVariantShows) {
    engine::World world;
    SkinScene s(world, 2, 3);
    // Counts how often each entry was picked over all seeds, in the order of the vectors.
    std::vector<int> shownVehicle(2), shownVariant(3);
    for (uint32_t seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        s.skin->SetHouseDange();
        EXPECT_EQ(s.skin->State(), House::LandState::Danger);
        EXPECT_EQ(s.skin->GetHouseSafe(), nullptr);
        // Counting the active objects catches two variants shown together, which a check of the
        // returned pointer alone would miss.
        int active = 0;
        for (size_t i = 0; i < s.burning.size(); ++i)
            if (s.burning[i]->gameObject()->activeSelf()) {
                ++active;
                ++shownVariant[i];
                EXPECT_EQ(s.skin->HouseDange(), s.burning[i]);
            }
        EXPECT_EQ(active, 1);
        for (auto* v : s.cars) EXPECT_FALSE(v->gameObject()->activeSelf());

        s.skin->SetHouseSafe();
        active = 0;
        for (size_t i = 0; i < s.cars.size(); ++i)
            if (s.cars[i]->gameObject()->activeSelf()) {
                ++active;
                ++shownVehicle[i];
                EXPECT_EQ(s.skin->GetHouseSafe(), s.cars[i]);
            }
        EXPECT_EQ(active, 1);
    }
    // Over 40 seeds each vehicle and each variant must turn up at least once, so a skin that
    // always took the first entry would fail here.
    for (int n : shownVehicle) EXPECT_GT(n, 0);
    for (int n : shownVariant) EXPECT_GT(n, 0);
}

TEST(HouseSkin, WithoutVehiclesTheSafeSkinShowsNone) {
    engine::World world;
    SkinScene s(world, 0, 1);
    // An empty vehicle list has to be accepted: the getter returns null, and the burning variant
    // is hidden all the same.
    s.skin->SetHouseSafe();
    EXPECT_EQ(s.skin->GetHouseSafe(), nullptr);
    EXPECT_FALSE(s.burning[0]->gameObject()->activeSelf());
}

/// Wires the fire the way the data does.
struct WiredDanger : House::HouseDanger {
    void Set(House::FlameAnimator* f) { houseFire = f; }
};

TEST(HouseDanger, ShowsAndHidesItsFireWithIt) {
    engine::World world;
    // The fire is not a child of the burning object, so its own active flag changes only if
    // HouseDanger switches it.
    auto* fireObject = world.CreateGameObject("Fire");
    auto* danger = world.CreateGameObject("Burning")->AddComponent<WiredDanger>();
    danger->Set(fireObject->AddComponent<House::FlameAnimator>());
    // Both objects start active, so hiding comes first. That way each of the two calls has a
    // visible change to make.
    danger->SetDeactive();
    EXPECT_FALSE(fireObject->activeSelf());
    EXPECT_FALSE(danger->gameObject()->activeSelf());
    danger->SetActive();
    EXPECT_TRUE(fireObject->activeSelf());
    EXPECT_TRUE(danger->gameObject()->activeSelf());
}

} // namespace
