/*
 * Tests the choice of scenery in BackgroundControl, the fitting of an ImageControl picture to the
 * camera view, and the passing train of ImageTrainControl. BackgroundControl keeps an index into
 * its list, -1 while none is shown, and has at most one background active. The random tests reseed
 * the generator before each pick, so their results repeat from run to run. The train tests count
 * frames of a sixtieth of a second and change the global time scale, which their fixture resets.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tool/background/BackgroundControl.h"
#include "tool/background/ImageControl.h"
#include "tool/background/ImageTrainControl.h"
#include "tool/resolution/CameraRect.h"

using KTool::Background::BackgroundControl;
using KTool::Background::ImageControl;
using KTool::Background::ImageTrainControl;

namespace {

/// Gives a background its picture renderer (and train) as the scene data does.
struct WiredImage : ImageControl {
    // Sets the renderer that the component otherwise gets from scene data, so a test can build the
    // object in code.
    void Wire(engine::SpriteRenderer* r) { bgRender = r; }
};
struct WiredTrain : ImageTrainControl {
    void Wire(engine::SpriteRenderer* r, engine::SpriteRenderer* t) { bgRender = r, train = t; }
};

// Builds the backgrounds in list order, so index i is always the object named "Background_i";
// Shown and the tests by name rely on that. A count of 0 gives a control with an empty list.
BackgroundControl* MakeBackgrounds(engine::World& world, int count) {
    auto* g = world.CreateGameObject("BackgroundControl");
    auto* control = g->AddComponent<BackgroundControl>();
    std::vector<ImageControl*> list;
    for (int i = 0; i < count; ++i) {
        auto* b = world.CreateGameObject("Background_" + std::to_string(i), g->transform());
        list.push_back(b->AddComponent<ImageControl>());
    }
    control->SetBackgrounds(list);
    return control;
}

// Finds the visible background from the world instead of trusting the control's own index. It
// relies on world.Find passing over inactive objects, and gives -1 when none is active.
int Shown(engine::World& world, BackgroundControl* control) {
    int shown = -1, active = 0;
    for (int i = 0; i < control->Count(); ++i)
        if (world.Find("Background_" + std::to_string(i))) {
            shown = i;
            ++active;
        }
    EXPECT_LE(active, 1);
    return shown;
}

TEST(BackgroundControl, RandomWithTwoAlternates) {
    engine::World world;
    auto* control = MakeBackgrounds(world, 2);
    EXPECT_EQ(BackgroundControl::Instance(), control);
    control->Background_Random();
    // The first pick starts from -1 and may land on either background, so the loop takes its
    // starting point from here.
    int last = control->IndexBackground();
    ASSERT_GE(last, 0);
    for (uint32_t seed = 0; seed < 10; ++seed) {
        engine::Random::InitState(seed);
        control->Background_Random();
        // With two backgrounds the other one is the only choice left: 0 leads to 1 and 1 to 0,
        // whatever the seed.
        EXPECT_EQ(control->IndexBackground(), 1 - last);
        EXPECT_EQ(Shown(world, control), control->IndexBackground());
        last = control->IndexBackground();
    }
}

// Both the current background and its lower neighbour are ruled out, which leaves one of three.
// From 2 the choice can only be (2 + 1) % 3 = 0, so the seed has no influence.
TEST(BackgroundControl, RandomWithThreeAlwaysShowsTheNext) {
    engine::World world;
    auto* control = MakeBackgrounds(world, 3);
    control->Background_Random();
    for (uint32_t seed = 0; seed < 12; ++seed) {
        engine::Random::InitState(seed);
        int before = control->IndexBackground();
        control->Background_Random();
        EXPECT_EQ(control->IndexBackground(), (before + 1) % 3);
    }
}

// Here "the one before" means the neighbour in list order. From index 0 the pick may be 1, 2 or 3,
// but not 0 itself or 4.
TEST(BackgroundControl, RandomWithFiveNeverShowsTheCurrentOrTheOneBefore) {
    engine::World world;
    auto* control = MakeBackgrounds(world, 5);
    control->Background_Random();
    std::set<int> steps;
    for (uint32_t seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        int before = control->IndexBackground();
        control->Background_Random();
        // Distance forward around the ring. Adding 5 keeps the left side of % from going negative:
        // from 4 to 1 gives (1 - 4 + 5) % 5 = 2.
        int step = (control->IndexBackground() - before + 5) % 5;
        EXPECT_GE(step, 1);
        EXPECT_LE(step, 3);
        steps.insert(step);
    }
    // The bounds above would also hold for a pick that always took the same step; this demands
    // that each allowed step turns up within the 60 seeds.
    EXPECT_EQ(steps, (std::set<int>{1, 2, 3}));
}

// The index runs from -1 to 0, back over the start to 4, over the end to 0, and then to 1.
TEST(BackgroundControl, NextAndPrevWrap) {
    engine::World world;
    auto* control = MakeBackgrounds(world, 5);
    control->Background_Next();
    EXPECT_EQ(control->IndexBackground(), 0) << "none shown becomes the first";
    control->Background_Prev();
    EXPECT_EQ(control->IndexBackground(), 4);
    EXPECT_EQ(Shown(world, control), 4);
    control->Background_Next();
    EXPECT_EQ(control->IndexBackground(), 0);
    control->Background_Next();
    EXPECT_EQ(control->IndexBackground(), 1);
    EXPECT_EQ(control->BackgroundCurrent()->gameObject()->name(), "Background_1");
}

// With an empty list each call must return quietly, leaving the index at -1 and no current
// background.
TEST(BackgroundControl, WithoutBackgroundsNothingHappens) {
    engine::World world;
    auto* control = MakeBackgrounds(world, 0);
    control->Background_Random();
    control->Background_Next();
    control->Background_Prev();
    EXPECT_EQ(control->IndexBackground(), -1);
    EXPECT_EQ(control->BackgroundCurrent(), nullptr);
}

// SetPosition takes only x and y, so the z of 7 set through the transform has to survive.
TEST(BackgroundControl, PositionKeepsTheDepth) {
    engine::World world;
    auto* control = MakeBackgrounds(world, 1);
    control->transform()->SetPosition({1, 2, 7});
    control->SetPosition({-3, 4});
    EXPECT_EQ(control->transform()->position(), engine::Vec3(-3, 4, 7));
    EXPECT_EQ(control->Position(), engine::Vec2(-3, 4));
}

TEST(ImageControl, CoversTheViewAndRefitsWhenTheScreenChanges) {
    engine::Screen::SetSize(1080, 1920);
    {
        engine::World world;
        auto* cam = world.CreateGameObject("Main Camera");
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<KTool::FixResolution::CameraRect>();
        auto* b = world.CreateGameObject("Background");
        b->transform()->SetLocalScale({1, 1, 3});
        auto* picture = world.CreateGameObject("Image", b->transform());
        auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(engine::Sprite::White());
        auto* image = b->AddComponent<WiredImage>();
        image->Wire(renderer);
        world.Frame(1.0f / 60.0f);
        // The drawn size is scale times sprite size, so the checks multiply by the sprite's own
        // size and do not depend on how large the white sprite is.
        const engine::Vec2 unit = engine::Sprite::White()->size();
        // The view is 10 units high, so a screen of 1080 by 1920 is 10 * 1080 / 1920 = 5.625 units
        // wide.
        EXPECT_NEAR(picture->transform()->localScale().x * unit.x, 5.625f, 1e-4f);
        EXPECT_NEAR(picture->transform()->localScale().y * unit.y, 10.0f, 1e-4f);
        // This is the z scale given to the background object above; the fit changes only width and
        // height.
        EXPECT_EQ(picture->transform()->localScale().z, 3.0f);
        EXPECT_EQ(image->BackgroundSize(), engine::Vec2(5.625f, 10.0f));

        // A wider screen of the same height: 10 * 1440 / 1920 = 7.5. One frame must be enough to
        // notice the change and fit the picture again.
        engine::Screen::SetSize(1440, 1920);
        world.Frame(1.0f / 60.0f);
        EXPECT_NEAR(picture->transform()->localScale().x * unit.x, 7.5f, 1e-4f);
        EXPECT_NEAR(image->BackgroundSize().x, 7.5f, 1e-4f);
    }
    // The screen size is global and outlives the world, so later tests must not inherit 1440 by
    // 1920.
    engine::Screen::SetSize(540, 960);
}

class Train : public ::testing::Test {
protected:
    // The background is inactive while its parts are wired, so both renderers are set before
    // activation starts the wait. The track sits at y = -2 to tell the train's local position from
    // its world position.
    void SetUp() override {
        engine::Time::Reset();
        auto* b = world.CreateGameObject("Background_Valley");
        b->SetActive(false);
        auto* picture =
            world.CreateGameObject("Image", b->transform())->AddComponent<engine::SpriteRenderer>();
        auto* track = world.CreateGameObject("Track", b->transform());
        track->transform()->SetLocalPosition({0, -2, 0});
        trainObject = world.CreateGameObject("Train", track->transform());
        auto* train = trainObject->AddComponent<engine::SpriteRenderer>();
        image = b->AddComponent<WiredTrain>();
        image->Wire(picture, train);
        b->SetActive(true);
    }
    void TearDown() override { engine::Time::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60.0f);
    }
    /// Frames until the train shows; -1 when it does not within the limit.
    int FramesUntilShown(int limit) {
        // Looks before each frame, so the result is the number of frames run until the train
        // showed, and 0 if it was already there.
        for (int i = 0; i < limit; ++i) {
            if (image->IsTrainShown()) return i;
            Frames(1);
        }
        return image->IsTrainShown() ? limit : -1;
    }
    engine::World world;
    WiredTrain* image = nullptr;
    engine::GameObject* trainObject = nullptr;
};

TEST_F(Train, WaitsThreeToFiveSecondsThenCrossesFromLeftToRight) {
    EXPECT_FALSE(image->IsTrainShown());
    const int waited = FramesUntilShown(400);
    // Three seconds are 180 frames and five are 300; one frame either way allows for rounding in
    // the summed frame times. The limit of 400 lies beyond the longest wait.
    EXPECT_GE(waited, 3 * 60 - 1);
    EXPECT_LE(waited, 5 * 60 + 1);
    EXPECT_NEAR(trainObject->transform()->localPosition().x, -15.0f, 0.1f);
    // The train moves in its track's space, so y stays 0 although the track itself is at -2.
    EXPECT_EQ(trainObject->transform()->localPosition().y, 0.0f);
    // 30 units at 5 a second.
    Frames(5 * 60 + 59);
    // The crossing takes 6 seconds, or 360 frames. After 359 the train must still show, and the
    // three frames below carry it past the end.
    EXPECT_TRUE(image->IsTrainShown());
    Frames(3);
    EXPECT_FALSE(image->IsTrainShown());
    EXPECT_NEAR(trainObject->transform()->localPosition().x, 15.0f, 1e-4f);
}

// The wait counts scaled game time, while the crossing goes on in real time. Ten seconds at scale
// 0, twice the longest wait, therefore bring no train, yet one already moving keeps its speed.
TEST_F(Train, StoppedGameTimeKeepsAWaitingTrainAwayButNotAMovingOne) {
    engine::Time::SetTimeScale(0);
    Frames(10 * 60);
    EXPECT_FALSE(image->IsTrainShown());
    engine::Time::SetTimeScale(1);
    ASSERT_GE(FramesUntilShown(400), 0);
    Frames(1);
    const float x = trainObject->transform()->localPosition().x;
    engine::Time::SetTimeScale(0);
    Frames(60);
    // Sixty frames are one second, so the train covers 5 units at time scale 0.
    EXPECT_NEAR(trainObject->transform()->localPosition().x - x, 5.0f, 0.01f);
}

// Hiding the background in the middle of a crossing drops that crossing. Showing it again hides
// the train and begins a full wait of at least three seconds.
TEST_F(Train, ShowingTheBackgroundAgainStartsTheWaitAfresh) {
    ASSERT_GE(FramesUntilShown(400), 0);
    image->gameObject()->SetActive(false);
    image->gameObject()->SetActive(true);
    EXPECT_FALSE(image->IsTrainShown());
    EXPECT_GE(FramesUntilShown(400), 3 * 60 - 1);
}

struct WantedCase {
    const char* name;
    const char* wanted; // asked for before the level controller's random pick
    int shown;          // -1: any but the one shown before
};

class WantedBackground : public ::testing::TestWithParam<WantedCase> {};

// A known name wins even if the first random pick already showed that background, since the
// expected index is 2 whatever before was. An unknown or empty name leaves the next pick random,
// which must then differ from before.
TEST_P(WantedBackground, ALevelsOwnSceneryWinsTheRandomPickOnce) {
    const WantedCase c = GetParam();
    engine::World world;
    auto* control = MakeBackgrounds(world, 4);
    control->Background_Random();
    const int before = control->IndexBackground();
    control->Background_Want(c.wanted);
    control->Background_Random();
    if (c.shown >= 0) {
        EXPECT_EQ(control->IndexBackground(), c.shown);
    } else {
        EXPECT_NE(control->IndexBackground(), before);
    }
    EXPECT_EQ(Shown(world, control), control->IndexBackground());
    // The wish is spent: the next pick is random again, so never the one shown.
    const int now = control->IndexBackground();
    control->Background_Random();
    EXPECT_NE(control->IndexBackground(), now);
}

INSTANTIATE_TEST_SUITE_P(BackgroundControl, WantedBackground,
                         ::testing::Values(WantedCase{"Named", "Background_2", 2},
                                           WantedCase{"Unknown", "Background_Moon", -1},
                                           WantedCase{"Empty", "", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The result says whether the name was found; a failed search changes neither the index nor the
// visible object.
TEST(BackgroundControl, ShowByNameLeavesTheShownOneForAnUnknownName) {
    engine::World world;
    auto* control = MakeBackgrounds(world, 3);
    EXPECT_TRUE(control->Background_Show("Background_1"));
    EXPECT_EQ(control->IndexBackground(), 1);
    EXPECT_FALSE(control->Background_Show("Background_9"));
    EXPECT_EQ(control->IndexBackground(), 1);
    EXPECT_EQ(Shown(world, control), 1);
}

} // namespace
