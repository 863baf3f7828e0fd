/*
 * Checks how a person's look turns and animates, both in the game world and in the interface.
 * HumanSkin turns the skeleton when it has one and otherwise mirrors its transform, while
 * HumanSkinUI strolls over a platform by picking one target after another. Both play their clips
 * on track 0 of the skeleton's animation state, so the tests read that track to see what is
 * playing. Init is called on each skin before it is used, and world.Frame then moves time on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Json.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/human/HumanSkin.h"
#include "game/human/HumanSkinUI.h"

using Tarnwick::Game::Human::HumanSkin;
using Tarnwick::Game::Human::HumanSkinUI;

namespace {

// Time and the random generator are global, so they are reset before each test to keep results
// independent of the order the tests run in. The world is a member and therefore new for each
// test.
class Skins : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Random::InitState(3);
    }
    std::shared_ptr<engine::anim::SkeletonData> Figure() {
        return engine::Resources::Load<engine::anim::SkeletonData>("anim/Human");
    }
    // Without a figure there is no skeleton component, which forces the skin onto its other way of
    // turning. The skeleton is attached before Init runs.
    HumanSkin* Skin(bool withFigure) {
        auto* g = world.CreateGameObject("Human_1");
        if (withFigure) g->AddComponent<engine::anim::SkeletonAnimation>()->SetSkeletonData(Figure());
        auto* skin = g->AddComponent<HumanSkin>();
        skin->Init();
        return skin;
    }
    engine::World world;
};

TEST_F(Skins, APersonTurnsToFaceWhereItGoes) {
    struct Case {
        bool withFigure;
        float current, target;
        float facingBefore, facingAfter;
    } cases[] = {
        {true, 0, 2, -1, 1},  {true, 2, 0, 1, -1},  {true, 2, 2, -1, -1},  {true, 2, 2, 1, 1},
        {false, 0, 2, -1, 1}, {false, 2, 0, 1, -1}, {false, 2, 2, -1, -1}, {false, -3, -2.5f, -1, 1},
    };
    for (const Case& c : cases) {
        HumanSkin* skin = Skin(c.withFigure);
        // Reads whichever scale the skin is expected to change, so both kinds share the same
        // check.
        auto facing = [&] {
            return c.withFigure ? skin->SkeAnim()->skeleton()->scaleX() : skin->transform()->localScale().x;
        };
        if (c.withFigure)
            skin->SkeAnim()->skeleton()->SetScaleX(c.facingBefore);
        else
            skin->transform()->SetLocalScale({c.facingBefore, 1, 1});
        skin->SetTaget(c.current, c.target);
        EXPECT_EQ(facing(), c.facingAfter) << c.withFigure << " " << c.current << " -> " << c.target;
        if (c.withFigure) {
            EXPECT_EQ(skin->transform()->localScale(), engine::Vec3(1, 1, 1)) << "only the skeleton turns";
        }
    }
}

TEST_F(Skins, TheSkinPlaysIdleOrMoveAndStopsInItsPose) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Skin/Default/Human_2");
    ASSERT_TRUE(prefab);
    auto* skin = engine::Instantiate(prefab->root())->GetComponent<HumanSkin>();
    ASSERT_TRUE(skin);
    // Moved away on purpose, so that finding the offset afterwards proves Init wrote the position.
    skin->transform()->SetLocalPosition({5, 5, 0});
    skin->Init();
    EXPECT_EQ(engine::Vec2(skin->transform()->localPosition()), engine::Vec2(0, -0.28f))
        << "placed at its offset";
    EXPECT_EQ(skin->SkinName(), "Human_2");
    // The person's skin name and the skin inside the skeleton data are different names: Human_2 is
    // drawn with "blonde".
    EXPECT_EQ(skin->SkeAnim()->skinName(), "blonde");
    EXPECT_TRUE(skin->ClipJump() && skin->ClipRescue() && skin->ClipDie());
    auto* state = skin->SkeAnim()->animationState();
    skin->SetAnimIdle();
    EXPECT_EQ(state->GetCurrent(0)->name(), "help");
    EXPECT_TRUE(state->GetCurrent(0)->loop());
    skin->SetAnimMove();
    EXPECT_EQ(state->GetCurrent(0)->name(), "slide");
    // Lets the slide advance, so the arm angle is taken from the middle of a moving clip.
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    const float armAngle = skin->SkeAnim()->skeleton()->FindBone("armFront")->rotation;
    // Empties the track without returning the bones to their setup pose; the next ten frames must
    // leave the arm where it was.
    skin->SetAnimNone();
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(skin->SkeAnim()->skeleton()->FindBone("armFront")->rotation, armAngle) << "kept its pose";
}

class InterfaceSkins : public Skins {
protected:
    // Builds a figure from a prefab written as JSON, so a test can leave out the graphic or the
    // active clip. A null active becomes a JSON null, meaning no active animation. It hides the
    // base class's Figure, which only loads skeleton data.
    HumanSkinUI* Figure(bool withGraphic, const char* active) {
        engine::Json node = {
            {"name", "Figure"},
            {"components", engine::Json::array({{{"type", "RectTransform"}, {"sizeDelta", {60, 120}}}})}};
        if (withGraphic)
            node["components"].push_back({{"type", "SkeletonGraphic"}, {"skeletonData", "anim/Human"}});
        node["components"].push_back(
            {{"type", "HumanSkinUI"},
             {"anim_idle", "idle"},
             {"anim_active", active ? engine::Json(active) : engine::Json(nullptr)}});
        std::string error;
        auto prefab = engine::Prefab::FromJson(node, "figure.json", &error);
        EXPECT_TRUE(prefab) << error;
        // Holding the shared pointer keeps the prefab alive for as long as the test uses figures
        // made from it.
        prefabs.push_back(prefab);
        auto* figure = engine::Instantiate(prefab->root())->GetComponent<HumanSkinUI>();
        figure->Init("Human_3");
        return figure;
    }
    std::vector<std::shared_ptr<engine::Prefab>> prefabs;
};

// The platform is 400 wide and centred, so the figure has to stay between -200 and 200 over 30
// simulated seconds.
TEST_F(InterfaceSkins, AFigureStrollsAcrossItsPlatformFacingItsTarget) {
    auto* platformObject = world.CreateGameObject("Platform");
    auto* platform = platformObject->AddComponent<engine::ui::RectTransform>();
    platform->SetSizeDelta({400, 40});
    HumanSkinUI* figure = Figure(true, "walk");
    EXPECT_EQ(figure->SkinName(), "Human_3");
    figure->SetPlatform(platform);
    EXPECT_EQ(figure->transform()->parent(), platform->transform());
    // Works out to 8; half of the figure's height of 120 is part of the sum, so resizing the
    // figure shifts it.
    EXPECT_EQ(figure->Position().y, 120 * 0.5f - 2 - 50);
    const float y = figure->Position().y;
    float x = figure->Position().x, lo = x, hi = x;
    int targets = 0;
    engine::Vec2 target = figure->TagetPosition();
    for (int i = 0; i < 60 * 30; ++i) {
        world.Frame(1.0f / 60);
        const engine::Vec2 p = figure->Position();
        // At most 100 units per second, about 1.67 per frame.
        EXPECT_LE(std::fabs(p.x - x), 100.0f / 60 + 1e-3f);
        EXPECT_EQ(p.y, y);
        // A new target is noticed by its changed value, and the facing below is then compared with
        // the current one.
        if (figure->TagetPosition() != target) ++targets, target = figure->TagetPosition();
        const float facing = figure->SkeGrap()->skeleton()->scaleX();
        // Standing exactly on the target gives no direction to face, so that frame is skipped.
        if (p.x != target.x) {
            EXPECT_EQ(facing, p.x < target.x ? 1.0f : -1.0f) << "frame " << i;
        }
        lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        x = p.x;
    }
    EXPECT_GE(lo, -200.0f);
    EXPECT_LE(hi, 200.0f);
    EXPECT_GT(hi - lo, 250.0f);
    EXPECT_GE(targets, 5);
}

TEST_F(InterfaceSkins, DefaultAndActiveAnimations) {
    HumanSkinUI* lively = Figure(true, "cheer");
    auto* state = lively->SkeGrap()->animationState();
    lively->ToActive();
    EXPECT_TRUE(lively->IsActive());
    EXPECT_EQ(state->GetCurrent(0)->name(), "cheer");
    lively->ToDefault();
    EXPECT_FALSE(lively->IsActive());
    EXPECT_EQ(state->GetCurrent(0)->name(), "idle");
    // The figure counts as active at once, while the clip changes only when the delay has passed.
    lively->ToActive(0.5f);
    EXPECT_TRUE(lively->IsActive());
    // Fifteen frames of 1/32 make 0.46875 s, still short; the sixteenth reaches exactly 0.5, as
    // these steps add up without rounding.
    for (int i = 0; i < 15; ++i) world.Frame(1.0f / 32);
    EXPECT_EQ(state->GetCurrent(0)->name(), "idle") << "not before the delay";
    world.Frame(1.0f / 32);
    EXPECT_EQ(state->GetCurrent(0)->name(), "cheer");

    HumanSkinUI* still = Figure(true, nullptr);
    auto* stillState = still->SkeGrap()->animationState();
    // A clip that is neither the idle nor the active one, so any change made by ToDefault would
    // show.
    stillState->SetAnimation(0, "fear", true);
    still->ToDefault();
    EXPECT_EQ(stillState->GetCurrent(0)->name(), "fear") << "no active animation: left as it was";

    HumanSkinUI* flat = Figure(false, "cheer");
    flat->transform()->SetLocalScale({2, 3, 1});
    // Without a graphic the transform is mirrored: false makes x negative, true positive. The size
    // 2 and the other axes are kept.
    flat->SetFlip(false);
    EXPECT_EQ(flat->transform()->localScale(), engine::Vec3(-2, 3, 1));
    flat->SetFlip(true);
    EXPECT_EQ(flat->transform()->localScale(), engine::Vec3(2, 3, 1));
}

} // namespace
