/*
 * Checks how a MenuAnim takes its items between hidden and shown: by a jump with SetState, or over
 * time with Run. The Menu helper builds a small hierarchy with one moving and one switching item
 * and leaves it hidden, and the tests then count frames of 0.1 s against positions, active flags
 * and IsRunning. Delays, overlapping runs, a zero travel time, a start partway and a stopped time
 * scale are covered, and a last test swaps in size, scale and fade items.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/MenuAnim.h"
#include "ui/animation/MenuAnimItemActive.h"
#include "ui/animation/MenuAnimItemFade.h"
#include "ui/animation/MenuAnimItemMove.h"
#include "ui/animation/MenuAnimItemScale.h"
#include "ui/animation/MenuAnimItemSize.h"

using namespace Tarnwick::UI::Animation;

namespace {

constexpr float dt = 0.1f;

/// A menu with one sliding item from (0, -100) hidden to (0, 100) shown.
struct Menu {
    // The world is held by reference and owns the objects behind the raw pointers below, so it
    // must outlive this helper.
    explicit Menu(engine::World& w, float showTime = 1.0f, float showDelay = 0.0f) : world(w) {
        root = world.CreateGameObject("Menu");
        root->AddComponent<engine::ui::RectTransform>();
        auto* itemObject = world.CreateGameObject("Panel", root->transform());
        rect = itemObject->AddComponent<engine::ui::RectTransform>();
        move = itemObject->AddComponent<MenuAnimItemMove>();
        move->hidePos = {0, -100};
        move->showPos = {0, 100};
        move->showTime = showTime;
        move->hideTime = 0.5f;
        move->showDelayTime = showDelay;
        auto* flagObject = world.CreateGameObject("Badge", root->transform());
        active = flagObject->AddComponent<MenuAnimItemActive>();
        active->showDelayTime = 0.3f;
        active->hideDelayTime = 0.2f;
        anim = root->AddComponent<MenuAnim>();
        anim->items = {engine::Ref<MenuAnimItem>(move), engine::Ref<MenuAnimItem>(active)};
        // Comes last because it acts on the items listed just above: the sliding item goes to y =
        // -100 and is switched off, which is the state the tests start from.
        anim->SetState(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    float y() const { return rect->anchoredPosition().y; }

    engine::World& world;
    engine::GameObject* root = nullptr;
    engine::ui::RectTransform* rect = nullptr;
    MenuAnimItemMove* move = nullptr;
    MenuAnimItemActive* active = nullptr;
    MenuAnim* anim = nullptr;
};

class MenuAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // One frame is run up front so that the last frame's time is already 0.1 s. A Run that
        // takes its first step at once uses that time.
        world.Frame(dt);
    }
    // The time scale is static. Restoring it here also covers a test that stops early while the
    // scale is still 0.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    engine::World world;
};

TEST_F(MenuAnimTest, SetStateJumpsWithoutAnimation) {
    Menu m(world);
    EXPECT_FALSE(m.move->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(m.y(), -100);
    m.anim->SetState(true);
    EXPECT_TRUE(m.anim->IsShow());
    EXPECT_TRUE(m.move->gameObject()->activeSelf());
    EXPECT_TRUE(m.active->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(m.y(), 100);
}

TEST_F(MenuAnimTest, ShowWaitsForTheMenuDelayThenTheItemsOwnDelay) {
    Menu m(world, 1.0f, 0.2f);
    m.anim->Run(true, 0.5f);
    // The sliding item is visible at once, but holds still through both delays (0.5 + 0.2 s).
    EXPECT_TRUE(m.move->gameObject()->activeSelf());
    // Seven frames are exactly the 0.7 s of both delays, so the item has not moved yet although
    // the sequence is running.
    m.Frames(7);
    EXPECT_FLOAT_EQ(m.y(), -100);
    EXPECT_TRUE(m.anim->IsRunning());
    // 200 units in 1 s: 20 a frame.
    m.Frames(1);
    EXPECT_NEAR(m.y(), -80, 1e-3);
    // The remaining 180 units need nine frames at 20 each. The badge is due after 0.5 + 0.3 = 0.8
    // s, so twenty frames leave room for both.
    m.Frames(20);
    EXPECT_FLOAT_EQ(m.y(), 100);
    EXPECT_TRUE(m.active->gameObject()->activeSelf());
    EXPECT_FALSE(m.anim->IsRunning()) << "the sequence ends once every item has arrived";
}

TEST_F(MenuAnimTest, ALaterRunForTheOtherStateWins) {
    Menu m(world);
    m.anim->Run(true, 0.5f);
    m.anim->Run(false, 0.0f);
    EXPECT_FALSE(m.anim->IsShow());
    // Twelve frames pass the 0.5 s delay of the first Run with 0.7 s to spare, enough for a show
    // that was still alive to move the item and be noticed.
    m.Frames(12);
    EXPECT_FLOAT_EQ(m.y(), -100);
    EXPECT_FALSE(m.move->gameObject()->activeSelf()) << "hidden again: the show sequence moved nothing";
    EXPECT_FALSE(m.active->gameObject()->activeSelf());
    EXPECT_FALSE(m.anim->IsRunning());
}

TEST_F(MenuAnimTest, HidingSwitchesEachItemOffWhenItArrivesOrItsDelayEnds) {
    Menu m(world);
    // With 0.25 s the switch falls clearly between the second frame (0.2 s) and the third (0.3 s),
    // so rounding of the summed times cannot decide the result.
    m.active->hideDelayTime = 0.25f;
    m.anim->SetState(true);
    // Hide: 200 units over 0.5 s, 40 a frame; the first step is taken at once, with the last frame's time.
    m.anim->Run(false, 0.0f);
    EXPECT_NEAR(m.y(), 60, 1e-3);
    // Each frame takes 40 off: 60, 20, -20. The third frame gives -60 and the fourth reaches -100.
    m.Frames(2);
    EXPECT_TRUE(m.active->gameObject()->activeSelf());
    EXPECT_NEAR(m.y(), -20, 1e-3);
    m.Frames(1);
    EXPECT_FALSE(m.active->gameObject()->activeSelf()) << "off once its 0.25 s have run out";
    EXPECT_TRUE(m.move->gameObject()->activeSelf());
    m.Frames(1);
    EXPECT_FLOAT_EQ(m.y(), -100);
    EXPECT_FALSE(m.move->gameObject()->activeSelf()) << "off in the step that reaches the hidden place";
}

TEST_F(MenuAnimTest, ATravelTimeOfZeroTakesOneSecond) {
    Menu m(world, 0.0f);
    m.anim->Run(true, 0.0f);
    // After 0.4 s the item must still be on its way, so a zero time is not an instant jump. Ten
    // frames make up the full second.
    m.Frames(4);
    EXPECT_LT(m.y(), 100);
    m.Frames(6);
    EXPECT_FLOAT_EQ(m.y(), 100);
}

TEST_F(MenuAnimTest, ATravelBegunHalfwayArrivesInHalfTheTime) {
    Menu m(world);
    m.rect->SetAnchoredPosition({0, 0});
    m.anim->Run(true, 0.0f);
    // The speed comes from the whole way between the two places, 200 units in 1 s, and not from
    // the 100 units that are left. Five frames at 20 therefore finish the trip.
    EXPECT_FLOAT_EQ(m.move->RunVelocity(), 200.0f);
    m.Frames(5);
    EXPECT_FLOAT_EQ(m.y(), 100);
}

// One row per clock: the flag given to the menu, and whether the item is expected to move while
// scaled time stands still.
struct ClockCase {
    const char* name;
    bool unScaleTime;
    bool moves;
};

// MenuAnimTest already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class MenuAnimClock : public MenuAnimTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(MenuAnimClock, WhileTheTimeScaleIsZero) {
    Menu m(world);
    m.anim->unScaleTime = GetParam().unScaleTime;
    engine::Time::SetTimeScale(0.0f);
    // This frame runs at scale 0 before Run is called. Otherwise a first step taken at once could
    // use the 0.1 s left from SetUp and move the item in the frozen case.
    m.Frames(1);
    m.anim->Run(true, 0.0f);
    m.Frames(3);
    if (GetParam().moves) {
        EXPECT_GT(m.y(), -100);
    } else {
        EXPECT_FLOAT_EQ(m.y(), -100);
    }
    engine::Time::SetTimeScale(1.0f);
    // With the clock going again, 1.2 s is more than the 1 s trip, so both cases must arrive: the
    // frozen run was paused, not dropped.
    m.Frames(12);
    EXPECT_FLOAT_EQ(m.y(), 100);
}

INSTANTIATE_TEST_SUITE_P(Clocks, MenuAnimClock,
                         ::testing::Values(ClockCase{"RealTimeAnimates", true, true},
                                           ClockCase{"ScaledTimeFreezes", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuAnimTest, SizeScaleAndFadeItemsTravelLikeMoves) {
    auto* root = world.CreateGameObject("Menu");
    auto* a = world.CreateGameObject("Sized", root->transform());
    auto* sizeRect = a->AddComponent<engine::ui::RectTransform>();
    auto* size = a->AddComponent<MenuAnimItemSize>();
    size->hideSize = {0, 0};
    size->showSize = {300, 400};
    size->showTime = 0.5f;
    auto* b = world.CreateGameObject("Scaled", root->transform());
    auto* scale = b->AddComponent<MenuAnimItemScale>();
    scale->hideScale = {0.5f, 0.5f};
    scale->showTime = 0.5f;
    auto* c = world.CreateGameObject("Faded", root->transform());
    auto* fade = c->AddComponent<MenuAnimItemFade>();
    fade->showTime = 0.5f;
    auto* anim = root->AddComponent<MenuAnim>();
    anim->items = {engine::Ref<MenuAnimItem>(size), engine::Ref<MenuAnimItem>(scale),
                   engine::Ref<MenuAnimItem>(fade)};
    anim->SetState(false);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 0.5f);
    anim->Run(true, 0.0f);
    world.Frame(dt);
    EXPECT_GT(sizeRect->sizeDelta().y, 0.0f);
    EXPECT_LT(sizeRect->sizeDelta().y, 400.0f);
    // Seven frames in total make 0.7 s, past the 0.5 s each item takes. The shown scale was not
    // set here, so ending at 1 also checks its default.
    for (int i = 0; i < 6; ++i) world.Frame(dt);
    EXPECT_FLOAT_EQ(sizeRect->sizeDelta().x, 300.0f);
    EXPECT_FLOAT_EQ(b->transform()->localScale().y, 1.0f);
    EXPECT_TRUE(fade->IsRunComplete());
    EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());
}

} // namespace
