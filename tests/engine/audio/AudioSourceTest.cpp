/*
 * Plays AudioSource through the Harness on a dummy device and checks when a source counts as
 * playing, paused or ended. Time comes from the harness's frames of 1/60 s, so 12 steps are 0.2 s
 * however long the test really takes. The fixture writes its own sounds to a temporary folder,
 * points the resource roots there and puts them back afterwards. The last test reopens the device
 * in the background and counts the mixer's busy channels to see what really started.
 */
#include <gtest/gtest.h>

#include "support/TestWav.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <unistd.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"

namespace {

/// The mixer the engine opened, for looking at its channels.
const engine::MixerLibrary& Mix() { return *engine::MixerLibrary::Get(); }

using engine::AudioClip;
using engine::AudioSource;

std::string Wav(float seconds, int rate = 22050) { return testsupport::Wav(seconds, rate, 2000); }

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running side by side, the counter the tests
        // within one of them, so no two share a folder.
        static std::atomic<int> counter{0};
        dir = std::filesystem::temp_directory_path() /
              ("lifeline-audio-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir / "audio");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(dir / "audio/Quarter.wav", std::ios::binary) << Wav(0.25f);
        std::ofstream(dir / "audio/Long.wav", std::ios::binary) << Wav(1.5f, 44100);
        savedRoots = engine::Resources::Roots();
        engine::Resources::SetRoots({dir.string()});
        // Follows the change of roots, so a clip cached from the old ones cannot answer for the
        // same name.
        engine::Resources::UnloadAll();
        // The harness is a member and was built before SetUp; a failure there is reported here.
        ASSERT_TRUE(harness.ok()) << harness.error();
        quarter = engine::Resources::Load<AudioClip>("audio/Quarter", &error);
        ASSERT_NE(quarter, nullptr) << error;
    }
    void TearDown() override {
        // The fixture's own reference goes first, or the clip would outlive UnloadAll.
        quarter.reset();
        engine::Resources::UnloadAll();
        engine::Resources::SetRoots(savedRoots);
        // With an error code the removal cannot throw, so a leftover folder does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    AudioSource* NewSource(bool playOnAwake = false) {
        auto* g = harness.world().CreateGameObject("Speaker");
        // The object is inactive while the source is set up, because play on awake acts at the
        // moment of enabling. On an active object that moment would come before the flag and the
        // clip are set.
        g->SetActive(false);
        auto* s = g->AddComponent<AudioSource>();
        s->SetPlayOnAwake(playOnAwake);
        s->SetClip(quarter);
        g->SetActive(true);
        return s;
    }
    // Declared first and so destroyed last, after the clip held below.
    engine::Harness harness{64, 64, true};
    std::filesystem::path dir;
    std::vector<std::string> savedRoots;
    std::shared_ptr<AudioClip> quarter;
    std::string error;
};

TEST_F(AudioSourceTest, ClipsKnowTheirLengthOnTheDummyDevice) {
    EXPECT_TRUE(engine::AudioDevice::isOpen());
    EXPECT_TRUE(engine::AudioDevice::isDummy());
    EXPECT_NEAR(quarter->length(), 0.25f, 1e-3f);
    auto longer = engine::Resources::Load<AudioClip>("audio/Long");
    ASSERT_NE(longer, nullptr);
    EXPECT_NEAR(longer->length(), 1.5f, 1e-3f);
    EXPECT_EQ(longer->frequency(), engine::AudioDevice::frequency());

    std::ofstream(dir / "audio/Broken.wav", std::ios::binary) << "not a sound";
    EXPECT_EQ(engine::Resources::Load<AudioClip>("audio/Broken", &error), nullptr);
    EXPECT_NE(error.find("Broken.wav"), std::string::npos) << error;
}

TEST_F(AudioSourceTest, ASinglePlayEndsWhenItsLengthHasElapsed) {
    AudioSource* s = NewSource();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    harness.Step(12); // 0.2 s
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    harness.Step(6); // 0.3 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
}

TEST_F(AudioSourceTest, PauseHoldsTheClockAndUnPauseCarriesOn) {
    AudioSource* s = NewSource();
    s->Play();
    harness.Step(6);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // A full second, four times the clip's length: a clock that ran on during the pause would have
    // ended the clip.
    harness.Step(60);
    EXPECT_TRUE(s->isPaused());
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    // Pausing twice and resuming once has to play again, so pauses do not add up.
    s->Pause();
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // Carries on from 0.1 s: these six steps reach 0.2 s, still inside the 0.25 s clip, and the
    // next six reach 0.3 s and end it.
    harness.Step(6);
    EXPECT_TRUE(s->isPlaying());
    harness.Step(6);
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_FALSE(s->isPlaying()) << "an ended clip does not resume";
}

TEST_F(AudioSourceTest, LoopsPlayOnUntilLoopingIsTurnedOff) {
    AudioSource* s = NewSource();
    s->SetLoop(true);
    s->Play();
    // One second is four rounds of the clip. The source still plays, and time() stays within one
    // round instead of growing to 1.
    harness.Step(60);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), quarter->length());
    // Turning the loop off lets the round under way finish. At most 0.25 s of it can be left and
    // 16 steps are about 0.267 s, so it has ended wherever in the round it was.
    s->SetLoop(false);
    EXPECT_TRUE(s->isPlaying());
    harness.Step(16);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopVolumeAndMute) {
    AudioSource* s = NewSource();
    s->Play();
    harness.Step(3);
    // Volume is held to the range 0 to 1, so 1.5 reads back as 1 and -1 as 0.
    s->SetVolume(1.5f);
    EXPECT_EQ(s->volume(), 1.0f);
    s->SetVolume(-1.0f);
    EXPECT_EQ(s->volume(), 0.0f);
    s->SetMute(true);
    EXPECT_TRUE(s->mute());
    EXPECT_TRUE(s->isPlaying()) << "muted sources keep time";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    s->SetClip(nullptr);
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "nothing to play";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    AudioSource* s = NewSource(true);
    EXPECT_TRUE(s->isPlaying());
    // Disabling stops the sound, and the flag acts again on enabling, not just the first time.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ManySoundsAtOnceGetTheirOwnChannels) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 40; ++i) sources.push_back(NewSource(true));
    // SDL_mixer starts with 8 channels, so the device has to add more as sources ask for them; a
    // source left without one would be silent.
    EXPECT_GE(engine::AudioDevice::channelCount(), 40);
    harness.Step(3);
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
    harness.Step(15);
    for (AudioSource* s : sources) EXPECT_FALSE(s->isPlaying());
}

// A device that takes its time to open holds up no frame: a play asked for meanwhile starts once it is open,
// a one-shot asked for meanwhile is left out.
TEST_F(AudioSourceTest, APlayAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
    // The harness has opened the device already, so it is closed here to be opened again slowly.
    engine::AudioDevice::Close();
    std::promise<void> open;
    // A shared future can be copied into the callback, which a plain one cannot. The callback
    // holds the opening back until the promise is set below.
    std::shared_future<void> opening = open.get_future().share();
    // The wait ends by itself should the device be waited for after all, so that failure fails, not hangs.
    engine::AudioDevice::OpenInBackground(true, [opening] { opening.wait_for(std::chrono::seconds(30)); });
    AudioSource* music = NewSource();
    music->SetLoop(true);
    music->Play();
    music->PlayOneShot(quarter);
    harness.Step(3);
    EXPECT_TRUE(engine::AudioDevice::isOpening()) << "nothing waited for the device";
    // The source counts as playing from the moment of Play, though no channel can have started
    // yet.
    EXPECT_TRUE(music->isPlaying());

    // Lets the opening go on; the loop then waits for it to finish, so the checks below do not
    // race with the other thread.
    open.set_value();
    while (engine::AudioDevice::isOpening()) std::this_thread::yield();
    ASSERT_TRUE(engine::AudioDevice::isOpen());
    // One frame gives the source its chance to start the waiting loop on the device that is now
    // open. Playing(-1) then counts the busy channels of the whole mixer, so a late one-shot would
    // make it 2.
    harness.Step(1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Mix().Playing(-1), 1) << "the loop plays, the one-shot was left out";
    // Half a second of game time, two lengths of the clip.
    harness.Step(30);
    EXPECT_EQ(Mix().Playing(-1), 1) << "and goes on looping";
    music->Stop();
    EXPECT_EQ(Mix().Playing(-1), 0);
}

} // namespace
