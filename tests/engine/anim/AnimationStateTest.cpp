#include <gtest/gtest.h>

#include "AnimFixtures.h"
#include "engine/anim/AnimationState.h"

namespace {

using engine::anim::AnimationState;
using engine::anim::Skeleton;

struct Rig {
    std::shared_ptr<engine::anim::SkeletonData> data = animtest::ArmData();
    Skeleton skeleton{data};
    AnimationState state{data};
    void Step(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
    }
    float upper() { return skeleton.FindBone("upper")->rotation; }
    float lowerX() { return skeleton.FindBone("lower")->x; }
};

TEST(AnimationState, LoopingWrapsAndCompletesEachPass) {
    Rig rig;
    auto entry = rig.state.SetAnimation(0, "keys", true);
    int completes = 0;
    entry->onComplete = [&](engine::anim::TrackEntry&) { ++completes; };
    rig.Step(3.5f); // one pass and half a second: 5 degrees on the first key's ramp
    EXPECT_NEAR(rig.upper(), 95, 1e-4f);
    EXPECT_EQ(completes, 1);
    rig.Step(3.0f);
    EXPECT_NEAR(rig.upper(), 95, 1e-4f);
    EXPECT_EQ(completes, 2);

    // Once: held at the end, completed once.
    auto once = rig.state.SetAnimation(0, "keys", false);
    int onceCompletes = 0;
    once->onComplete = [&](engine::anim::TrackEntry&) { ++onceCompletes; };
    rig.Step(3.5f);
    rig.Step(1.0f);
    EXPECT_NEAR(rig.upper(), 90, 1e-4f);
    EXPECT_EQ(onceCompletes, 1);
}

TEST(AnimationState, EventsFireOncePerPassAcrossTheWrap) {
    Rig rig;
    int beats = 0, value = 0;
    rig.state.onEvent = [&](engine::anim::TrackEntry&, const engine::anim::EventKey& e) {
        ++beats;
        value = e.intValue;
    };
    rig.state.SetAnimation(0, "loop", true);
    const float steps[] = {0.4f, 0.4f, 0.4f, 0.4f, 0.4f};
    const int expected[] = {0, 1, 1, 2, 2}; // times 0.4, 0.8, 1.2, 1.6, 2.0
    for (int i = 0; i < 5; ++i) {
        rig.Step(steps[i]);
        EXPECT_EQ(beats, expected[i]) << "after step " << i;
    }
    EXPECT_EQ(value, 7);
}

TEST(AnimationState, QueuedAnimationStartsAfterItsDelay) {
    struct Case {
        const char* current;
        bool loop;
        float playedBefore; // seconds the current entry has run when the next is queued
        float delay;
        float expectedStart; // track time of the current entry at which the queued one starts
    };
    const Case cases[] = {
        {"short", false, 0.0f, 0.4f, 0.4f},    // explicit delay from the current entry's start
        {"short", false, 0.0f, 0.0f, 1.0f},    // 0: right after it ends
        {"short", false, 0.2f, -0.25f, 0.75f}, // negative: that much before the end
        {"loop", true, 2.3f, 0.0f, 3.0f},      // looping: after the pass now playing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " delay " + std::to_string(c.delay));
        Rig rig;
        auto first = rig.state.SetAnimation(0, c.current, c.loop);
        if (c.playedBefore > 0) rig.Step(c.playedBefore);
        auto queued = rig.state.AddAnimation(0, "lift", true, c.delay);
        ASSERT_TRUE(queued);
        int starts = 0;
        queued->onStart = [&](engine::anim::TrackEntry&) { ++starts; };
        float justBefore = c.expectedStart - c.playedBefore - 0.01f;
        if (justBefore > 0) rig.Step(justBefore);
        EXPECT_EQ(rig.state.GetCurrent(0), first);
        EXPECT_EQ(starts, 0);
        rig.Step(0.11f); // 0.1 s past the start
        EXPECT_EQ(rig.state.GetCurrent(0), queued);
        EXPECT_EQ(starts, 1);
        EXPECT_TRUE(first->hasEnded());
        EXPECT_NEAR(queued->trackTime(), 0.1f, 1e-4f);
        EXPECT_NEAR(rig.lowerX(), 1.1f, 1e-4f); // the queued animation poses with its leftover time
    }
}

TEST(AnimationState, QueuedOnAnEmptyTrackWaitsItsDelay) {
    Rig rig;
    auto e = rig.state.AddAnimation(0, "lift", false, 0.5f);
    rig.Step(0.4f);
    EXPECT_NEAR(rig.lowerX(), 1.0f, 1e-5f); // still the setup pose
    rig.Step(0.35f);
    EXPECT_NEAR(rig.lowerX(), 1.25f, 1e-4f);
    EXPECT_EQ(rig.state.GetCurrent(0), e);
}

TEST(AnimationState, ClearedTrackFreezesThePoseAndMixedEmptyReturnsToSetup) {
    struct Case {
        const char* how;
        float mix;
        float afterHalf;  // upper rotation mid-way through what follows
        float afterWhole; // and once it is over
        bool trackEmpty;
    };
    const Case cases[] = {
        {"ClearTrack", 0, 95, 95, true},
        {"SetEmptyAnimation 0", 0, 95, 95, true},
        {"SetEmptyAnimation 0.5", 0.5f, 92.5f, 90, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Rig rig;
        rig.state.SetAnimation(0, "keys", true);
        rig.Step(0.5f);
        ASSERT_NEAR(rig.upper(), 95, 1e-4f);
        if (std::string(c.how) == "ClearTrack")
            rig.state.ClearTrack(0);
        else
            rig.state.SetEmptyAnimation(0, c.mix);
        rig.Step(0.25f);
        EXPECT_NEAR(rig.upper(), c.afterHalf, 1e-3f);
        rig.Step(0.25f);
        rig.Step(1.0f);
        EXPECT_NEAR(rig.upper(), c.afterWhole, 1e-3f);
        EXPECT_EQ(rig.state.GetCurrent(0) == nullptr, c.trackEmpty);
    }
}

TEST(AnimationState, NextAnimationResetsWhatTheFrozenOneHadMoved) {
    Rig rig;
    rig.state.SetAnimation(0, "keys", true);
    rig.Step(0.5f);
    rig.state.ClearTrack(0);
    rig.Step(0.1f);
    rig.state.SetAnimation(0, "lift", true); // lift keys lower only: upper goes back to setup
    rig.Step(0.5f);
    EXPECT_NEAR(rig.upper(), 90, 1e-4f);
    EXPECT_NEAR(rig.lowerX(), 1.5f, 1e-4f);
}

TEST(AnimationState, UnknownAnimationIsRefusedWithoutDisturbingTheTrack) {
    Rig rig;
    auto e = rig.state.SetAnimation(0, "keys", true);
    EXPECT_EQ(rig.state.SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(rig.state.AddAnimation(0, "nope", true, 0), nullptr);
    EXPECT_EQ(rig.state.GetCurrent(0), e);
}

} // namespace
