/*
 * Exercises the sound manager with generated clips on a stepped harness: pooled effects on one
 * side, background music on the other. An effect taken with PlaySound sits in the pool's Items
 * while in use and moves to Trash when it ends or is stopped, ready to be handed out again. The
 * tests count items in both lists and watch the callbacks, while the music runs on a separate
 * source with its own mute and pause. Clip lengths and step counts are chosen together, so
 * changing one can break the other.
 */
#include <gtest/gtest.h>

#include "support/TestWav.h"

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "tool/sound/SoundItem.h"
#include "tool/sound/SoundItemPooling.h"
#include "tool/sound/SoundManager.h"

using KTool::Sound::SoundItem;
using KTool::Sound::SoundItemPooling;
using KTool::Sound::SoundManager;

namespace {

std::string Wav(float seconds, int rate = 22050) { return testsupport::Wav(seconds, rate, 1500); }

/// Subclass access to the wiring the scene data gives.
struct WiredManager : SoundManager {
    void Wire(SoundItemPooling* pool) { soundItemPooling = pool; }
};

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok()) << harness.error();
        shortClip = engine::AudioClip::FromBytes(Wav(0.1f), "short");
        longClip = engine::AudioClip::FromBytes(Wav(2.0f), "long");
        trackA = engine::AudioClip::FromBytes(Wav(0.5f), "trackA");
        trackB = engine::AudioClip::FromBytes(Wav(0.5f), "trackB");
        ASSERT_TRUE(shortClip && longClip && trackA && trackB);

        engine::World& world = harness.world();
        auto* g = world.CreateGameObject("SoundManager");
        // The object stays inactive until the pool, the template and the tracks are wired, so the
        // components do not wake up half connected.
        g->SetActive(false);
        music = g->AddComponent<engine::AudioSource>();
        music->SetPlayOnAwake(false);
        manager = g->AddComponent<WiredManager>();
        manager->SetAutoPlay(false);
        auto* poolObject = world.CreateGameObject("SoundItemPooling", g->transform());
        pool = poolObject->AddComponent<SoundItemPooling>();
        auto* templateObject = world.CreateGameObject("SoundItem", poolObject->transform());
        // The template is inactive and serves only as the source of clones; it is never played
        // itself.
        templateObject->SetActive(false);
        templateObject->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        prefab = templateObject->AddComponent<SoundItem>();
        prefab->SetPooling(pool);
        pool->SetPrefabItem(prefab);
        manager->Wire(pool);
        manager->ClipBackgrounds() = {trackA, trackB};
        g->SetActive(true);
        // One frame lets the manager start before a test uses it.
        harness.Step(1);
    }
    /// Every effect item that exists, in use or idle (not the template).
    int LiveItems() {
        // Idle items are inactive, so the search has to take in inactive objects too. The template
        // and items already marked for destruction are left out.
        int n = 0;
        for (SoundItem* item : harness.world().FindObjectsOfType<SoundItem>(true))
            if (item != prefab && !item->IsDestroying() && !item->gameObject()->IsDestroying()) ++n;
        return n;
    }

    engine::Harness harness{64, 64, true};
    std::shared_ptr<engine::AudioClip> shortClip, longClip, trackA, trackB;
    engine::AudioSource* music = nullptr;
    WiredManager* manager = nullptr;
    SoundItemPooling* pool = nullptr;
    SoundItem* prefab = nullptr;
};

TEST_F(Sound, TheFirstManagerRegistersAndALaterOneRemovesItself) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    auto* second = harness.world().CreateGameObject("Second")->AddComponent<SoundManager>();
    // The newcomer and its whole object are gone after this frame, so its pointer must not be used
    // any more.
    harness.Step(1);
    EXPECT_EQ(SoundManager::Instance(), manager);
    (void)second;
    EXPECT_EQ(harness.world().Find("Second"), nullptr);
    engine::Destroy(manager->gameObject());
    harness.Step(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

TEST_F(Sound, AnEffectWithoutAClipEndsInTheNextFrameAndCallsBack) {
    int calls = 0;
    SoundItem* item = manager->PlaySound(nullptr, 1.0f, [&] { ++calls; });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(calls, 0);
    // Without a clip the item is complete at once, yet the callback waits for the next frame, so
    // the caller receives the item before it hears of its end.
    EXPECT_TRUE(item->IsComplete());
    harness.Step(1);
    EXPECT_EQ(calls, 1);
    harness.Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(pool->Trash().size(), 1u);
    EXPECT_TRUE(pool->Items().empty());
}

TEST_F(Sound, AnEffectCallsBackOnceWhenItEndsByItself) {
    int calls = 0;
    SoundItem* item = manager->PlaySound(shortClip, 0.5f, [&] { ++calls; });
    EXPECT_TRUE(item->IsPlay());
    EXPECT_FLOAT_EQ(item->AudioSource()->volume(), 0.5f);
    // The 0.1 s clip is still playing after three steps and is over by the ninth.
    harness.Step(3);
    EXPECT_EQ(calls, 0);
    harness.Step(6);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(item->IsPlay());
    EXPECT_FALSE(item->gameObject()->activeSelf()) << "idle items wait inactive in the pool";
    // The recycled item comes back clean.
    SoundItem* again = manager->PlaySound(shortClip, 1.0f);
    EXPECT_EQ(again, item);
    EXPECT_FALSE(again->IsLoop());
    // The second play passes no callback, so a count still at 1 shows that recycling dropped the
    // first one.
    harness.Step(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(Sound, StoppingEndsWithoutTheCallbackAndALoopNeverEnds) {
    int calls = 0;
    SoundItem* item = manager->PlaySound(shortClip, 1.0f, [&] { ++calls; });
    // Sixty steps are many times the clip's length, so only the loop can keep it playing.
    item->SetIsLoop(true);
    harness.Step(60);
    EXPECT_TRUE(item->IsPlay());
    EXPECT_EQ(pool->Items().size(), 1u);
    // Stop hands the item back at once, without waiting for a frame, and drops the callback.
    item->Stop();
    EXPECT_FALSE(item->IsPlay());
    EXPECT_FALSE(item->AudioSource()->isPlaying());
    EXPECT_EQ(item->AudioSource()->clip(), nullptr) << "back in the pool, reset";
    harness.Step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pool->Trash().size(), 1u);
}

TEST_F(Sound, APausedEffectIsNotRecycled) {
    SoundItem* item = manager->PlaySound(shortClip, 1.0f);
    item->Pause(true);
    // A paused source makes no progress, and the pool must not take that for the end of the clip.
    harness.Step(30);
    EXPECT_EQ(pool->Items().size(), 1u);
    item->Pause(false);
    harness.Step(10);
    EXPECT_TRUE(pool->Items().empty());
}

TEST_F(Sound, TwentyFiveEffectsEndingInOneFrameKeepTwentyIdle) {
    for (int i = 0; i < 25; ++i) manager->PlaySound(shortClip, 1.0f);
    EXPECT_EQ(pool->Items().size(), 25u);
    EXPECT_EQ(LiveItems(), 25);
    // All 25 end together, but the pool keeps at most 20 idle; the other five are destroyed.
    harness.Step(12);
    EXPECT_TRUE(pool->Items().empty());
    EXPECT_EQ(pool->Trash().size(), 20u);
    EXPECT_EQ(LiveItems(), 20);
    // Idle items are handed out oldest first before any new clone is made.
    std::vector<SoundItem*> idle = pool->Trash();
    EXPECT_EQ(manager->PlaySound(shortClip, 1.0f), idle.front());
    EXPECT_EQ(LiveItems(), 20);
}

TEST_F(Sound, MutingEffectsReachesPlayingIdleAndLaterItems) {
    for (int i = 0; i < 2; ++i) manager->PlaySound(shortClip, 1.0f);
    harness.Step(12);
    ASSERT_EQ(pool->Trash().size(), 2u);
    std::vector<SoundItem*> playing;
    // Two of these reuse the idle items and the third is a new clone, which empties Trash. The two
    // short sounds that follow need new clones, leaving three playing and two idle items for the
    // mute to reach.
    for (int i = 0; i < 3; ++i) playing.push_back(manager->PlaySound(longClip, 1.0f));
    ASSERT_TRUE(pool->Trash().empty());
    for (int i = 0; i < 2; ++i) manager->PlaySound(shortClip, 1.0f);
    harness.Step(12);
    ASSERT_EQ(pool->Trash().size(), 2u);

    manager->SetIsSoundMute(true);
    EXPECT_TRUE(manager->IsSoundMute());
    for (SoundItem* item : playing) EXPECT_TRUE(item->IsMute());
    for (SoundItem* item : pool->Trash()) EXPECT_TRUE(item->IsMute());
    EXPECT_FALSE(manager->IsMute()) << "the music has its own switch";
    // Two recycled and two new clones: all silent.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(manager->PlaySound(shortClip, 1.0f)->IsMute()) << i;

    // Items now holds seven: the three long sounds and the four just started.
    manager->SetIsSoundMute(false);
    for (SoundItem* item : pool->Items()) EXPECT_FALSE(item->IsMute());
    EXPECT_FALSE(manager->PlaySound(shortClip, 1.0f)->IsMute());
}

TEST_F(Sound, MusicPausesAndResumesOnce) {
    manager->Background_Play(0);
    EXPECT_TRUE(manager->IsPlay());
    EXPECT_EQ(manager->ClipBackground(), trackA);
    manager->Background_Pause();
    // Pausing is a state and not a count, so a single unpause is enough after two pauses.
    manager->Background_Pause();
    EXPECT_TRUE(music->isPaused());
    manager->Background_Unpause();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(manager->IsBackgroundPaused());
}

TEST_F(Sound, APausedTrackIsNotReplacedButAnEndedOneIs) {
    manager->Background_Play(3);
    // Index 3 with two tracks gives 3 % 2 = 1, the second track.
    EXPECT_EQ(manager->ClipBackground(), trackB) << "index modulo the track count";
    manager->Background_Pause();
    // The pause lasts well beyond the 0.5 s track, so a manager that treated silence as the end
    // would have moved on.
    harness.Step(90);
    EXPECT_EQ(manager->ClipBackground(), trackB);
    EXPECT_TRUE(music->isPaused());
    manager->Background_Unpause();
    harness.Step(45);
    EXPECT_TRUE(music->isPlaying()) << "a track that ended is followed by another";
    EXPECT_TRUE(manager->IsPlay());
    manager->Background_Stop();
    EXPECT_FALSE(manager->IsPlay());
    // After an explicit stop no new track may follow, unlike after a natural end.
    harness.Step(5);
    EXPECT_FALSE(music->isPlaying());
    manager->Background_Unpause();
    EXPECT_FALSE(music->isPlaying()) << "nothing to resume once stopped";
}

TEST_F(Sound, MusicVolumeIsClampedAndMuteIsTheSources) {
    // Values outside 0 to 1 are pulled to the nearer end.
    manager->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(manager->Volume(), 1.0f);
    manager->SetVolume(-2.0f);
    EXPECT_FLOAT_EQ(manager->Volume(), 0.0f);
    manager->SetIsMute(true);
    EXPECT_TRUE(music->mute());
    EXPECT_FALSE(manager->IsSoundMute());
}

TEST_F(Sound, AutoPlayStartsARandomTrackWhenTheManagerStarts) {
    auto* g = harness.world().CreateGameObject("Other");
    g->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    // The registered manager has to go first, or the new one would remove itself.
    engine::Destroy(manager->gameObject());
    harness.Step(1);
    auto* other = g->AddComponent<SoundManager>();
    // Set before the first frame, when auto play picks its track. With one entry the random choice
    // is certain.
    other->ClipBackgrounds() = {trackA};
    harness.Step(1);
    EXPECT_EQ(SoundManager::Instance(), other);
    EXPECT_TRUE(other->IsPlay());
    EXPECT_EQ(other->ClipBackground(), trackA);
}

} // namespace
