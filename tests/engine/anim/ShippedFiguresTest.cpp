/*
 * Loads the skeleton figures under anim/ through Resources, checks that they hold the animations,
 * sizes and sprites asked for, then plays and draws them through the world component and the
 * canvas one. The fixture resets the clock before a test and advances a World by fixed frames, so
 * animation times are sums of those steps. Drawing goes into a recorder, and the recorded corners
 * are compared with the bounds the component reports for the same pose.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"

namespace {

using engine::anim::Skeleton;
using engine::anim::SkeletonData;

// The vertical extent from the lowest to the highest quad corner. The Rect's x and width stay 0,
// so just y and height carry meaning. Without quads the two start values remain and the height is
// about -2e9, which fails the minimum check instead of passing as an empty figure.
engine::Rect Height(const Skeleton& s) {
    std::vector<engine::anim::SkeletonQuad> quads;
    s.CollectQuads({}, quads);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& q : quads)
        for (auto p : q.corners) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    return {0, lo, 0, hi - lo};
}

TEST(ShippedFigures, LoadWithTheAnimationsTheGamePlaysAndEveryPartExists) {
    struct Case {
        const char* path;
        std::vector<const char*> animations;
        float minHeight, maxHeight;
    };
    const Case cases[] = {
        {"anim/Human", {"idle", "walk", "fear", "help", "slide", "cheer", "die"}, 0.5f, 0.62f},
        {"anim/Shuttle", {"idle", "open_door", "idle_open_door", "fly"}, 1.5f, 2.0f},
        {"anim/UFO", {"idle", "open_door", "idle_open_door", "fly"}, 0.9f, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto data = engine::Resources::Load<SkeletonData>(c.path, &error);
        // Stops the whole test at a figure that fails to load, since the lines below dereference
        // data.
        ASSERT_TRUE(data) << error;
        for (const char* a : c.animations) EXPECT_TRUE(data->FindAnimation(a)) << a;
        // Goes through the skins one by one, not just the one a new skeleton wears, because a
        // missing sprite in another skin would show up only once that skin is set.
        for (const auto& skin : data->skins)
            for (const auto& table : skin.attachments)
                for (const auto& [name, attachment] : table)
                    EXPECT_FALSE(
                        engine::Resources::Resolve(typeid(engine::Sprite), attachment.sprite).empty())
                        << skin.name << "/" << name << ": " << attachment.sprite;
        // No animation is applied, so the height measured is that of the pose a skeleton is built
        // with, in its own units.
        Skeleton skeleton(data);
        EXPECT_GE(Height(skeleton).height, c.minHeight);
        EXPECT_LE(Height(skeleton).height, c.maxHeight);
    }
}

class SkeletonComponents : public ::testing::Test {
protected:
    // The clock is static and would otherwise carry time over from the test before.
    void SetUp() override { engine::Time::Reset(); }
    engine::World world;
};

TEST_F(SkeletonComponents, AuthoredComponentPlaysItsFirstAnimationAndFlipsWithScaleX) {
    std::string error;
    auto prefab = engine::Prefab::FromJson(engine::Json::parse(R"({
        "name": "Person", "position": [1, 0],
        "components": [ { "type": "SkeletonAnimation", "skeletonData": "anim/Human", "skin": "cap",
                          "animation": "walk", "sortingLayer": "Human", "sortingOrder": 3 } ] })"),
                                           "person.json", &error);
    ASSERT_TRUE(prefab) << error;
    // Instantiate is given no world, yet the figure moves with world.Frame below, so the object
    // has to land in the fixture's world.
    auto* figure = engine::Instantiate(prefab)->GetComponent<engine::anim::SkeletonAnimation>();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->sortingLayerName(), "Human");
    EXPECT_EQ(figure->skeleton()->skin()->name, "cap");
    int steps = 0;
    // Set before the first frame, because the step keyed at time 0 fires while that frame runs; a
    // handler added later would count one step instead of two.
    figure->animationState()->onEvent = [&](engine::anim::TrackEntry&, const engine::anim::EventKey&) {
        ++steps;
    };
    for (int i = 0; i < 25; ++i) world.Frame(0.02f); // 0.5 s of a 0.6 s cycle: steps at 0 and 0.3
    EXPECT_EQ(figure->animationState()->GetCurrent(0)->name(), "walk");
    EXPECT_EQ(steps, 2);

    engine::Rect right = figure->bounds();
    figure->skeleton()->SetScaleX(-1);
    // A frame of no length brings the flip into the pose without moving the walk on. With a real
    // time step the limbs would have moved and the two bounds would no longer be mirror images.
    world.Frame(0.0f);
    engine::Rect left = figure->bounds();
    // Mirrored about the object's x = 1.
    EXPECT_NEAR(left.xMin() - 1, -(right.xMax() - 1), 1e-4f);
    EXPECT_NEAR(left.xMax() - 1, -(right.xMin() - 1), 1e-4f);
}

TEST_F(SkeletonComponents, InterfaceFigureEvaluatesTheSameWayInCanvasUnits) {
    auto* go = world.CreateGameObject("Plane");
    auto* graphic = go->AddComponent<engine::anim::SkeletonGraphic>();
    graphic->SetPixelsPerUnit(200);
    graphic->SetSkeletonData(engine::Resources::Load<SkeletonData>("anim/Human"));
    ASSERT_TRUE(graphic->animationState());
    auto entry = graphic->animationState()->SetAnimation(0, "cheer", false);
    int completes = 0;
    entry->onComplete = [&](engine::anim::TrackEntry&) { ++completes; };
    // Forty frames are 0.8 s, enough for the cheer to end. The count must be exactly 1: a
    // completion reported again on later frames would make it larger.
    for (int i = 0; i < 40; ++i) world.Frame(0.02f);
    EXPECT_EQ(completes, 1);
    // A standing person about 0.58 units tall is about 116 canvas units at 200 per unit.
    graphic->animationState()->ClearTrack(0);
    // The track is cleared before this, so the next frame has no cheer left to apply over the
    // restored pose.
    graphic->skeleton()->SetToSetupPose();
    world.Frame(0.02f);
    // Allows 108 to 124 canvas units, that is 0.54 to 0.62 skeleton units.
    EXPECT_NEAR(graphic->localBounds().height, 0.58f * 200, 0.04f * 200);
}

TEST_F(SkeletonComponents, DrawsOnePictureForEveryVisiblePartWhereItsBoundsSay) {
    auto data = engine::Resources::Load<SkeletonData>("anim/Human");
    ASSERT_TRUE(data);
    auto* person = world.CreateGameObject("Person")->AddComponent<engine::anim::SkeletonAnimation>();
    person->transform()->SetPosition({2, -1, 0});
    person->SetSkeletonData(data);
    auto* ui = world.CreateGameObject("Figure")->AddComponent<engine::anim::SkeletonGraphic>();
    ui->transform()->SetPosition({540, 300, 0});
    ui->SetSkeletonData(data);
    struct Case {
        const char* what;
        std::function<void(engine::RenderContext&)> draw;
        engine::Rect bounds;
    };
    // These bounds leave out the object's position, so the canvas case adds (540, 300) by hand,
    // while the world component's bounds() already includes its (2, -1). No frame runs between
    // taking the bounds and drawing, so both describe one pose.
    engine::Rect local = ui->localBounds();
    const Case cases[] = {
        {"world", [&](engine::RenderContext& c) { person->Draw(c); }, person->bounds()},
        {"canvas",
         [&](engine::RenderContext& c) { ui->Draw(c); },
         {local.x + 540, local.y + 300, local.width, local.height}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::RenderContext::Recorded> recorded;
        engine::RenderContext context(nullptr, 1080, 1920);
        context.SetRecorder(&recorded);
        c.draw(context);
        EXPECT_EQ(recorded.size(), 7u); // two legs, two arms, body, head, face
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& r : recorded)
            for (const auto& v : r.vertices) {
                x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
            }
        // One percent of the figure's height, because a fixed tolerance could not suit both world
        // units and canvas units. A figure 0.58 high may be off by 0.0058.
        float tolerance = c.bounds.height * 0.01f;
        EXPECT_NEAR(x0, c.bounds.xMin(), tolerance);
        EXPECT_NEAR(y0, c.bounds.yMin(), tolerance);
        EXPECT_NEAR(x1, c.bounds.xMax(), tolerance);
        EXPECT_NEAR(y1, c.bounds.yMax(), tolerance);
    }
}

} // namespace
