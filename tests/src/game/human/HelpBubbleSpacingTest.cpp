/*
 * Checks when people may show their call for help: neighbours take turns, people far apart may
 * call together, and nobody calls right at a rope anchor. The fixture builds each person with a
 * hidden bubble sprite and very short waits, so many turns fit into a few hundred frames. Each
 * test runs one frame before calling SetShow, then watches the bubbles frame by frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/house/RopeNeo.h"
#include "game/human/EffectHelpControl.h"

namespace {

/// A bubble that comes back at once and stays up half a second.
struct EagerBubble : Tarnwick::Game::Human::EffectHelpControl {
    void Wire(engine::SpriteRenderer* bubble) {
        txtHelp = bubble;
        // The wait between two calls is at most 0.05 s, so neighbours compete for the turn all the
        // time.
        timeHide = {0.0f, 0.05f};
        timeMove = 0.1f;
        timeDelay = 0.5f;
        velocity = 0.0f;
    }
};

class HelpBubbles : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }
    EagerBubble* Person(float x) {
        auto* g = world.CreateGameObject("Person");
        g->transform()->SetPosition({x, 0});
        auto* b = world.CreateGameObject("Bubble", g->transform());
        auto* sprite = b->AddComponent<engine::SpriteRenderer>();
        // The bubble starts hidden, so a visible one later is the work of EffectHelpControl.
        sprite->SetEnabled(false);
        auto* help = g->AddComponent<EagerBubble>();
        help->Wire(sprite);
        return help;
    }
    engine::World world;
};

TEST_F(HelpBubbles, PeopleStandingCloseNeverShowTwoBubblesAtOnce) {
    std::vector<EagerBubble*> crowd;
    // Five people stand 0.05 apart, from x = 0 to 0.2, so the whole crowd spans a fifth of a unit.
    for (int i = 0; i < 5; ++i) crowd.push_back(Person(0.05f * static_cast<float>(i)));
    world.Frame(1.0f / 60);
    for (auto* h : crowd) h->SetShow();
    int most = 0, framesWithOne = 0;
    for (int f = 0; f < 600; ++f) {
        world.Frame(1.0f / 60);
        int up = 0;
        for (auto* h : crowd) up += h->IsBubbleVisible() ? 1 : 0;
        most = std::max(most, up);
        framesWithOne += up == 1 ? 1 : 0;
    }
    // Equal to one, not at most one: a crowd that never calls has to fail as well.
    EXPECT_EQ(most, 1);
    // The run lasts 600 frames or 10 seconds, and at least 101 of them must show a single bubble.
    EXPECT_GT(framesWithOne, 100) << "they still call for help, one at a time";
}

TEST_F(HelpBubbles, PeopleFarApartCallTogether) {
    auto* a = Person(-2.0f);
    auto* b = Person(2.0f);
    world.Frame(1.0f / 60);
    a->SetShow();
    b->SetShow();
    bool together = false;
    // Ends at the first frame in which both bubbles are up. The two people are 4 units apart.
    for (int f = 0; f < 600 && !together; ++f) {
        world.Frame(1.0f / 60);
        together = a->IsBubbleVisible() && b->IsBubbleVisible();
    }
    EXPECT_TRUE(together);
}

TEST_F(HelpBubbles, NoBubbleOverThePulley) {
    auto* a = Person(0.0f);
    auto* pulley = world.CreateGameObject("RopeNeo");
    // The anchor sits exactly where the person stands, and there is no second person whose bubble
    // could hold this one back.
    pulley->transform()->SetPosition({0.0f, 0.0f});
    pulley->AddComponent<Tarnwick::Game::House::RopeNeo>();
    world.Frame(1.0f / 60);
    a->SetShow();
    for (int f = 0; f < 300; ++f) {
        world.Frame(1.0f / 60);
        // Stops at the first frame with a bubble and names it. The 300 frames last 5 seconds, far
        // longer than the short waits set in Wire.
        ASSERT_FALSE(a->IsBubbleVisible()) << "frame " << f;
    }
}

} // namespace
