/*
 * Checks how the manager hands out people, spaces them on the rope, counts them and recycles them.
 * CreateHuman takes a matching person from the pool if there is one, and Startup sends the current
 * people back there, up to 20. The list of people, the pool and the counters are separate: a body
 * can leave the list for the pool and still be counted as dead. The chosen skin group decides
 * which skins are given out and whether the pool survives the next Startup. Changing a group
 * therefore takes effect in the order SelectGroup, Startup, CreateHuman.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "game/human/HumanSkin.h"
#include "src/game/human/PeopleFixtures.h"

using namespace peopletest;

namespace {

using People = PeopleScene;

// Passing true also finds inactive objects, so pooled people are counted. Those already marked for
// destruction are left out, because they can still be found until they are really removed.
int LivingPeople(engine::World& world) {
    int n = 0;
    for (HumanControl* h : world.FindObjectsOfType<HumanControl>(true))
        if (!h->gameObject()->IsDestroying()) ++n;
    return n;
}

// The distance needed is both widths plus the spacing, 0.4 + 0.4 + 0.2 = 1.0, measured between
// centres along the rope.
TEST_F(People, TheRopeRefusesANewcomerTooCloseToSomeoneOnIt) {
    // Widths 0.4 and a spacing of 0.2: people on the rope need 1.0 between them.
    manager->SetSpace(0.2f);
    auto widen = [](HumanControl* h) { h->CapsuleCollider2D()->SetSize({0.4f, 0.56f}); };
    HumanControl* a = Waiting();
    HumanControl* b = Waiting();
    HumanControl* newcomer = Waiting();
    HumanControl* waiting = Waiting();
    // The widths must be set before anyone enters the rope, because the entry check already uses
    // them.
    for (HumanControl* h : {a, b, newcomer, waiting}) widen(h);
    a->SetInRope(1.0f);
    b->SetInRope(2.0f);
    ASSERT_EQ(a->DistanceInRope(), 1.0f);
    ASSERT_EQ(b->DistanceInRope(), 2.0f) << "a gap of exactly 1.0 is enough";

    struct Case {
        float distance;
        // With people at 1.0 and 2.0, a place at 0.1 is only 0.9 from the first and 2.95 only 0.95
        // from the second, so both are refused. 0.0 and 3.0 are exactly 1.0 away and allowed: the
        // limit itself counts as enough.
        bool allowed;
    } cases[] = {{0.0f, true}, {0.1f, false}, {1.5f, false}, {2.95f, false}, {3.0f, true}, {7.0f, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(manager->CheckDistanceInRope(newcomer, c.distance), c.allowed) << "at " << c.distance;
        EXPECT_EQ(newcomer->CheckRopeSpace(c.distance), c.allowed) << "through the person, at " << c.distance;
    }
    // Nobody is too close to itself, and people still on the house (distance -1) do not count.
    EXPECT_TRUE(manager->CheckDistanceInRope(a, 1.0f));
    // Its own place at 2.0 is ignored, and the other person is 1.9 away.
    EXPECT_TRUE(manager->CheckDistanceInRope(b, 2.9f));
    // The people still waiting hold -1, just 0.5 from here. If they were compared like the others,
    // this would be refused.
    EXPECT_TRUE(manager->CheckDistanceInRope(newcomer, -0.5f));
}

TEST_F(People, TwentyOfTwentyFivePeopleArePooledAndReusedWithTheirSkins) {
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(manager->CreateHuman(false));
    Frames(1);
    EXPECT_EQ(manager->HumanCount(), 25);
    EXPECT_EQ(manager->HumanFrighten(), 25);
    HumanControl* first = manager->Humans().front();
    std::string skin = first->SkinName();
    EXPECT_EQ(skin, "Human_1");

    // Clears the list and the counters and pools the first 20 people; the remaining five are to be
    // destroyed.
    manager->Startup();
    EXPECT_TRUE(manager->Humans().empty());
    EXPECT_EQ(manager->HumansTrash().size(), 20u);
    EXPECT_EQ(manager->HumanCount(), 0);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "pooled people wait inactive";
    // One frame lets the pending destruction take place before the living are counted.
    Frames(1);
    EXPECT_EQ(LivingPeople(world), 20) << "the five beyond the pool are destroyed";

    HumanControl* again = manager->CreateHuman(false);
    EXPECT_EQ(again, first) << "the first pooled person with that skin comes back";
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->State(), HumanState::Frighten);
    // A reused person must not bring its old place on the rope or its old ground along, or it
    // would block others on the rope.
    EXPECT_EQ(again->DistanceInRope(), -1.0f);
    EXPECT_EQ(again->GetGround(), nullptr);
    EXPECT_EQ(again->gameObject()->transform()->childCount(), first->transform()->childCount());
    EXPECT_EQ(manager->HumansTrash().size(), 19u);
    EXPECT_EQ(manager->HumanCount(), 1);
}

// The dead counter must not be worked out from the list alone, since the body is taken off the
// list once it is out of view.
TEST_F(People, ADeadPersonFallingOutOfViewLeavesTheListButStaysCountedDead) {
    HumanControl* victim = Waiting();
    Waiting();
    Waiting();
    victim->SetInRope(0.0f);
    victim->Die();
    Frames(1);
    ASSERT_EQ(victim->State(), HumanState::Die);
    EXPECT_EQ(manager->HumanDie(), 1);
    EXPECT_EQ(manager->HumanFrighten(), 2);
    int frames = 0;
    // The cap of 600 frames, 10 seconds, turns a body that never leaves into a failed check below
    // instead of an endless loop.
    while (manager->Humans().size() == 3 && frames < 600) {
        Frames(1);
        ++frames;
        EXPECT_EQ(manager->HumanDie(), 1);
    }
    ASSERT_EQ(manager->Humans().size(), 2u) << "the body never left the view";
    // With a height of 0.56 the limit is -5 - 0.28 + 0.5 = -4.78, which leaves half a unit of
    // slack around the point where the body is removed.
    EXPECT_LT(victim->transform()->position().y, -5.0f - victim->Height() * 0.5f + 0.5f);
    EXPECT_EQ(manager->HumanDie(), 1);
    EXPECT_EQ(manager->HumanCount(), 3);
    EXPECT_EQ(manager->HumansTrash().size(), 1u);
    EXPECT_FALSE(victim->gameObject()->activeSelf());
    Frames(1);
    EXPECT_EQ(manager->HumanDie(), 1);
}

// Selecting a group does not touch the pool by itself; the Startup after it does. The same group
// keeps its three people, a different one starts from an empty pool.
TEST_F(People, AnotherSkinGroupEmptiesThePoolAtTheNextStartup) {
    manager->SelectGroup({"Skin_01_Townsfolk", {"Human_1"}});
    manager->Startup();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->CreateHuman(false)->SkinName(), "Human_1");
    manager->Startup();
    ASSERT_EQ(manager->HumansTrash().size(), 3u);

    struct Step {
        Tarnwick::Game::Human::HumanSkinGroup group;
        size_t poolAfterStartup;
        const char* skin;
    } steps[] = {
        {{"Skin_01_Townsfolk", {"Human_1"}}, 3, "Human_1"},
        {{"Skin_02_Fire_Crew", {"Fire_2"}}, 0, "Fire_2"},
        {{"Skin_02_Fire_Crew", {"Fire_2"}}, 1, "Fire_2"},
    };
    for (const Step& s : steps) {
        manager->SelectGroup(s.group);
        manager->Startup();
        EXPECT_EQ(manager->HumansTrash().size(), s.poolAfterStartup) << s.group.name;
        EXPECT_EQ(manager->CreateHuman(false)->SkinName(), s.skin) << s.group.name;
        // Returns the person just made to the pool, which is why the third step finds one Fire_2
        // waiting.
        manager->Startup();
    }
    Frames(1);
    EXPECT_EQ(LivingPeople(world), 1) << "the three in the old group's skins are gone";
}

TEST_F(People, ASkinMissingFromTheCatalogueFallsBackToTheDefaultWithAnError) {
    manager->SelectGroup({"Group C", {"Human_9"}});
    manager->Startup();
    // Clears earlier messages, so the one found below can only come from this creation.
    engine::Log::Clear();
    HumanControl* h = manager->CreateHuman(true);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->SkinName(), "Human_1");
    EXPECT_TRUE(h->IsFollowHuman());
    bool logged = false;
    // The whole text must match, including the requested skin's name; it says that the skin
    // Human_9 could not be found.
    for (const auto& e : engine::Log::Recent()) logged |= e.text == "Không thể tìm thấy skin Human_9";
    EXPECT_TRUE(logged);
}

TEST_F(People, WithoutTemplatesNobodyIsCreated) {
    // Without templates creation returns null and leaves the counter alone, so callers have to
    // check the result.
    manager->SetTemplates(nullptr, nullptr);
    EXPECT_EQ(manager->CreateHuman(false), nullptr);
    EXPECT_EQ(manager->HumanCount(), 0);
}

} // namespace

namespace {

// A crowd on a roof makes no overlaps among itself (they would grow with the square of its size), while a
// follower, and whatever hurts people, still meets every one of them.
TEST_F(People, ACrowdDoesNotMeetItselfButFollowersAndHazardsMeetIt) {
    HumanControl* a = Waiting();
    HumanControl* b = Waiting();
    HumanControl* follower = manager->CreateHuman(true);
    ASSERT_TRUE(a && b && follower);
    // The layer follows from the flag given to CreateHuman: false puts a person in the crowd, true
    // makes it a follower.
    const int crowd = a->gameObject()->layer(), follow = follower->gameObject()->layer();
    EXPECT_EQ(b->gameObject()->layer(), crowd);
    EXPECT_NE(crowd, follow);
    EXPECT_FALSE(engine::Layers::LayersCollide(crowd, crowd));
    EXPECT_TRUE(engine::Layers::LayersCollide(crowd, follow));
    // Apart from the crowd ignoring itself, both layers must treat the rest of the world alike. A
    // collision rule changed for one of them has to be changed for the other.
    for (const char* other : {"Danger", "Ground", "House", "Barrier", "Block"})
        EXPECT_EQ(engine::Layers::LayersCollide(crowd, engine::Layers::NameToLayer(other)),
                  engine::Layers::LayersCollide(follow, engine::Layers::NameToLayer(other)))
            << other;

    // A pooled person made again as a follower feels the crowd again.
    manager->Humans_Destroy(HumanState::Frighten);
    HumanControl* again = manager->CreateHuman(true);
    ASSERT_NE(again, nullptr);
    // The layer has to be set again on reuse; a person keeping the crowd's layer would no longer
    // meet people of the crowd.
    EXPECT_EQ(again->gameObject()->layer(), follow);
}

} // namespace
