// Blocks: how many people they carry, where they put them, and those people joining the rope.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/block/BlockCircle.h"
#include "game/block/BlockSquare.h"
#include "game/house/GroundCircle.h"
#include "game/house/GroundSquare.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"
#include "src/game/danger/HazardFixture.h"

using namespace Tarnwick::Game;
using engine::Vec2;
using Human::HumanState;

namespace {

/// A person that remembers which side of a ground it was put on.
class PlacedHuman : public Human::HumanControl {
public:
    std::string side;
    void SetGroundTop(Ground* g, bool random) override {
        // The side is noted first, then the qualified call runs the game's own placement, so the
        // positions checked below come from the real code.
        Note("top", random), HumanControl::SetGroundTop(g, random);
    }
    void SetGroundLeft(Ground* g, bool random) override {
        Note("left", random), HumanControl::SetGroundLeft(g, random);
    }
    void SetGroundRight(Ground* g, bool random) override {
        Note("right", random), HumanControl::SetGroundRight(g, random);
    }
    void SetGroundBot(Ground* g, bool random) override {
        Note("bot", random), HumanControl::SetGroundBot(g, random);
    }
    bool randomAsked = false;

private:
    // Keeps only the latest call: placing the same person a second time would overwrite both
    // fields.
    void Note(const char* s, bool random) {
        side = s;
        randomAsked = random;
    }
};

/// Makes plain people on request; refuses the requests it is told to.
class Crowd : public Human::HumanManager {
public:
    // Numbers of the requests to refuse, counted from 1 over the life of the crowd.
    std::vector<int> refuse;
    // Gets one entry per request, refused ones included, while made holds only the people handed
    // out.
    std::vector<bool> asked;
    std::vector<PlacedHuman*> made;
    Human::HumanControl* CreateHuman(bool isFollowHuman) override {
        asked.push_back(isFollowHuman);
        // The request is already logged here, so asked.size() is its own number: with refuse = {2}
        // the second call finds 2 and returns null before any object is created.
        if (std::find(refuse.begin(), refuse.end(), static_cast<int>(asked.size())) != refuse.end())
            return nullptr;
        auto* g = engine::World::Current().CreateGameObject("Person");
        g->SetLayer(engine::Layers::NameToLayer("Human"));
        g->AddComponent<engine::Rigidbody2D>()->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        auto* capsule = g->AddComponent<engine::CapsuleCollider2D>();
        // Half of the 0.58 height, 0.29, is the distance from a surface to the person's centre in
        // the expected positions below.
        capsule->SetSize({0.3f, 0.58f});
        capsule->SetIsTrigger(true);
        auto* h = g->AddComponent<PlacedHuman>();
        h->Init(isFollowHuman);
        made.push_back(h);
        return h;
    }
};

// Adds a one-argument Wire that hides the three-argument one of the stub and sets the human
// manager alone, since these tests need no rope or safe house.
class WiredControl : public hazardtest::StubControl {
public:
    void Wire(Human::HumanManager* h) { humanManager = h; }
};

class Blocks : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is shared by all tests in the process, so it is reset before anything is
        // built.
        engine::Time::Reset();
        auto* g = world.CreateGameObject("Control");
        crowd = g->AddComponent<Crowd>();
        control = g->AddComponent<WiredControl>();
        control->Wire(crowd);
        control->Set(GameState::Run);
    }
    // B is the block, G its ground and C its collider. They are added in the reverse order, so the
    // collider and the ground are already on the object when the block arrives.
    template <typename B, typename G, typename C>
    B* MakeBlock(Vec2 at) {
        auto* g = world.CreateGameObject("Block");
        g->SetLayer(engine::Layers::NameToLayer("Block"));
        g->transform()->SetPosition(at);
        auto* c = g->AddComponent<C>();
        // The choice has to be made at compile time: SetSize and SetRadius belong to different
        // collider types, and a plain if would have to compile both calls for each. Any other
        // collider type keeps its default size.
        if constexpr (std::is_same_v<C, engine::BoxCollider2D>) c->SetSize({1, 0.6f});
        if constexpr (std::is_same_v<C, engine::CircleCollider2D>) c->SetRadius(0.5f);
        g->AddComponent<G>();
        return g->AddComponent<B>();
    }

    engine::World world;
    // Neither pointer owns anything: both components sit on the "Control" object made in SetUp.
    Crowd* crowd = nullptr;
    WiredControl* control = nullptr;
};

TEST_F(Blocks, ABlockWithNoFlagsCarriesNobody) {
    auto* block = MakeBlock<Block::BlockSquare, GroundSquare, engine::BoxCollider2D>({0, 0});
    EXPECT_EQ(block->HumanCount(), 0);
    block->Startup();
    EXPECT_TRUE(crowd->asked.empty());
}

TEST_F(Blocks, TheCountFollowsTheFlags) {
    // One block serves all rows and is never started, so the count has to come from the flags as
    // they are now, not from people already placed.
    auto* block = MakeBlock<Block::BlockSquare, GroundSquare, engine::BoxCollider2D>({0, 0});
    const struct {
        bool top, left, right, bot;
        int count;
    } cases[] = {{true, false, false, false, 1},
                 {false, true, false, true, 2},
                 {true, true, true, false, 3},
                 {true, true, true, true, 4}};
    for (const auto& c : cases) {
        // All four flags are written for each row, so nothing carries over from the row before.
        block->humanTop = c.top, block->humanLeft = c.left, block->humanRight = c.right,
        block->humanBot = c.bot;
        EXPECT_EQ(block->HumanCount(), c.count);
    }
}

TEST_F(Blocks, AllFourSidesArePeopledInOrderEachOnItsOwnSide) {
    auto* block = MakeBlock<Block::BlockSquare, GroundSquare, engine::BoxCollider2D>({1, 2});
    block->humanTop = block->humanLeft = block->humanRight = block->humanBot = true;
    EXPECT_EQ(block->Ground(), block->GetComponent<GroundSquare>());
    block->Startup();
    // Stops the test here on a wrong number, because the loop below indexes made up to 3.
    ASSERT_EQ(crowd->made.size(), 4u);
    EXPECT_EQ(crowd->asked, (std::vector<bool>{true, true, true, true})) << "all followers";
    // The block at (1, 2) is 1 wide and 0.6 high. Top and bottom people are 0.3 + 0.29 = 0.59 from
    // its centre, giving y 2.59 and 1.41; side people are 0.5 + 0.29 = 0.79 away, giving x 0.21
    // and 1.79. The rotations turn the feet towards the block.
    const struct {
        const char* side;
        float rotation;
        Vec2 at;
    } expected[] = {{"top", 0, {1, 2.59f}},
                    {"left", 90, {0.21f, 2}},
                    {"right", -90, {1.79f, 2}},
                    {"bot", 180, {1, 1.41f}}};
    for (size_t i = 0; i < 4; ++i) {
        PlacedHuman* h = crowd->made[i];
        EXPECT_EQ(h->side, expected[i].side) << i;
        EXPECT_FALSE(h->randomAsked) << "centred";
        EXPECT_EQ(h->GetGround(), block->Ground());
        EXPECT_EQ(h->State(), HumanState::Frighten);
        EXPECT_TRUE(h->IsFollowHuman());
        EXPECT_NEAR(h->transform()->localRotation(), expected[i].rotation, 1e-4f) << expected[i].side;
        EXPECT_NEAR(h->transform()->position().x, expected[i].at.x, 1e-4f) << expected[i].side;
        EXPECT_NEAR(h->transform()->position().y, expected[i].at.y, 1e-4f) << expected[i].side;
    }
}

TEST_F(Blocks, ASideWithoutAPersonToSpareIsSkipped) {
    auto* block = MakeBlock<Block::BlockCircle, GroundCircle, engine::CircleCollider2D>({0, 0});
    block->humanTop = block->humanRight = block->humanBot = true;
    // The left side has no flag and makes no request, so the requests are top, right, bottom, and
    // number 2 is the right side. The bottom must still be asked for after that refusal.
    crowd->refuse = {2};
    block->Startup();
    EXPECT_EQ(crowd->asked.size(), 3u);
    ASSERT_EQ(crowd->made.size(), 2u);
    EXPECT_EQ(crowd->made[0]->side, "top");
    EXPECT_EQ(crowd->made[1]->side, "bot");
    EXPECT_EQ(block->Ground(), block->GetComponent<GroundCircle>());
    EXPECT_NEAR(crowd->made[0]->transform()->position().y, 0.5f + 0.29f, 1e-4f) << "on the circle's top";
}

TEST_F(Blocks, WithoutAControllerNobodyIsPlaced) {
    auto* block = MakeBlock<Block::BlockSquare, GroundSquare, engine::BoxCollider2D>({0, 0});
    block->humanTop = true;
    // Only the controller goes; the crowd stays and could still answer. An empty request list
    // therefore shows that the block gets to the manager through the controller. The control
    // pointer must not be used after this.
    engine::World::Current().DestroyImmediate(control);
    block->Startup();
    EXPECT_TRUE(crowd->asked.empty());
}

TEST_F(Blocks, AStrandedPersonJoinsTheRopeWhenASlidingPersonBrushesPast) {
    auto* block = MakeBlock<Block::BlockSquare, GroundSquare, engine::BoxCollider2D>({0, 0});
    block->humanTop = true;
    block->Startup();
    PlacedHuman* stranded = crowd->made.at(0);
    world.Frame(0.02f);
    EXPECT_EQ(stranded->State(), HumanState::Frighten);

    auto* g = world.CreateGameObject("Slider");
    g->SetLayer(engine::Layers::NameToLayer("Human"));
    // Same height as the stranded person, who stands at (0, 0.59), but far enough along x that the
    // 0.3 wide capsules are apart.
    g->transform()->SetPosition({3, 0.59f});
    g->AddComponent<engine::Rigidbody2D>()->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    auto* capsule = g->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize({0.3f, 0.58f});
    capsule->SetIsTrigger(true);
    auto* slider = g->AddComponent<hazardtest::TestHuman>();
    world.Frame(0.02f);
    EXPECT_EQ(stranded->State(), HumanState::Frighten) << "not touched yet";
    // The centres are now 0.1 apart, less than the 0.3 width, so the capsules overlap while the
    // slider is still waiting.
    slider->transform()->SetPosition({0.1f, 0.59f});
    world.Frame(0.02f);
    EXPECT_EQ(stranded->State(), HumanState::Frighten) << "a waiting person does not take it along";
    // Nothing moves in this step, only the state changes. The overlap dates from the frame before,
    // so joining must also work during a lasting contact and not just at its start.
    slider->Slide();
    world.Frame(0.02f);
    EXPECT_EQ(stranded->State(), HumanState::InRope) << "joined the rope";
}

TEST_F(Blocks, TheShippedTemplatesAreSolidBlocksOnTheBlockLayer) {
    for (const char* path : {"prefabs/block/BlockSquare", "prefabs/block/BlockCircle"}) {
        std::string error;
        auto prefab = engine::Resources::Load<engine::Prefab>(path, &error);
        // A failed ASSERT leaves the whole test, so a broken square template also keeps the circle
        // from being checked.
        ASSERT_TRUE(prefab) << error;
        engine::GameObject* g = engine::Instantiate(prefab);
        // Looked up by the common base type, which lets one loop body handle both shapes.
        auto* block = g->GetComponent<Block::BlockObject>();
        ASSERT_TRUE(block) << path;
        EXPECT_EQ(g->layer(), engine::Layers::NameToLayer("Block")) << path;
        ASSERT_TRUE(block->Ground()) << path;
        EXPECT_FALSE(g->GetComponent<engine::Collider2D>()->isTrigger()) << path;
        // The ground must have some width, or there would be no stretch to stand on.
        EXPECT_LT(block->Ground()->MinX(), block->Ground()->MaxX()) << path;
        EXPECT_EQ(block->HumanCount(), 0) << path;
    }
}

} // namespace
