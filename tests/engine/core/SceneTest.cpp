/*
 * Loads scenes and resources by name and checks what is left in the world afterwards. The blocking
 * load returns its verdict at once, while the asynchronous ones return a request that finishes
 * over later frames, so those tests pump frames through FramesUntil before they read the result.
 * Objects that a scene change may destroy are held through Ref, which can be tested for null
 * afterwards. The world stepped here is the same one that the static SceneManager and
 * FindObjectOfType calls act on.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Recorder.h"
#include "engine/core/SceneManager.h"

#include <chrono>
#include <thread>

using namespace coretest;

namespace {

class Scenes : public DataTest {
protected:
    /// Steps frames until done() or two seconds of real time: files are read on a worker thread.
    template <typename Done>
    int FramesUntil(Done done) {
        // The limit is wall-clock time and not a frame count, since how many frames a load takes
        // depends on the disk and the scheduler.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        int frames = 0;
        while (!done() && std::chrono::steady_clock::now() < until) {
            world.Frame(1.0f / 60);
            ++frames;
            // Gives the worker real time to progress; without the pause the loop would spin
            // through frames far faster than a file can be read.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Running out of time also ends up here, so callers must check isDone() themselves before
        // they trust the result.
        return frames;
    }
};

TEST_F(Scenes, DemoSceneRunsItsRoutineForThreeHundredFrames) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("CoreDemo"));
    auto* blinker = engine::FindObjectOfType<Blinker>();
    ASSERT_TRUE(blinker);
    engine::Ref<engine::GameObject> lamp = blinker->lamp;
    // The routine starts with the first frame's Start, so it toggles on frames 31, 61, ... 301.
    for (int i = 0; i < 300; ++i) world.Frame(1.0f / 60);
    // Toggles fall on frames 31, 61, ... 271, which is (271 - 31) / 30 + 1 = 9. An odd count
    // leaves the lamp off, and the tenth toggle on frame 301 lights it again.
    EXPECT_EQ(blinker->toggles, 9);
    EXPECT_FALSE(lamp->activeSelf());
    world.Frame(1.0f / 60);
    EXPECT_EQ(blinker->toggles, 10);
    EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(Scenes, ASceneChangeKeepsKeptObjectsAndDropsTheRest) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("CoreDemo"));
    // Refs and not raw pointers: the blinker is destroyed by the scene change below, and a raw
    // pointer to it could not be tested then.
    engine::Ref<Keeper> keeper = engine::FindObjectOfType<Keeper>();
    engine::Ref<Blinker> blinker = engine::FindObjectOfType<Blinker>();
    ASSERT_TRUE(keeper && blinker);
    world.Frame(1.0f / 60);

    auto load = engine::SceneManager::LoadSceneAsync("Second");
    float last = 0.0f;
    FramesUntil([&] {
        // Runs on each poll, so a load whose progress ever steps backwards fails here.
        EXPECT_GE(load->progress(), last);
        last = load->progress();
        return load->isDone();
    });
    ASSERT_TRUE(load->isDone());
    EXPECT_TRUE(load->error().empty()) << load->error();
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Second");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(blinker);
    EXPECT_TRUE(world.Find("Fresh"));
    // Being kept means having moved to the persistent scene, which is compared by address.
    EXPECT_EQ(keeper->gameObject()->scene(), &world.persistentScene());
}

TEST_F(Scenes, ABrokenSceneLeavesTheOldOnePlaying) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("CoreDemo"));
    std::string error;
    EXPECT_FALSE(engine::SceneManager::LoadScene("BrokenScene", &error));
    // The message must give both the file and the path inside its JSON, so that an author can find
    // the faulty component.
    EXPECT_NE(error.find("BrokenScene.json at objects[0].components[0]"), std::string::npos) << error;
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "CoreDemo");
    EXPECT_TRUE(engine::FindObjectOfType<Blinker>());
    // A load that fails halfway must not leave the objects it had already named in the world.
    EXPECT_FALSE(world.Find("Bad"));
    EXPECT_FALSE(engine::SceneManager::LoadScene("NoSuchScene", &error));
}

TEST_F(Scenes, AsyncResourceLoadReportsProgressThenTheAsset) {
    auto request = engine::Resources::LoadAsync<engine::Prefab>("prefabs/core/Crate");
    FramesUntil([&] { return request->isDone(); });
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    ASSERT_TRUE(request->asset<engine::Prefab>());
    EXPECT_EQ(request->asset<engine::Prefab>()->root()->name(), "Crate");
    auto missing = engine::Resources::LoadAsync<engine::Prefab>("prefabs/core/Nothing");
    FramesUntil([&] { return missing->isDone(); });
    // A failed load still counts as done; failure shows as a null asset plus an error text, so
    // waiting on isDone() does not hang.
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->asset<engine::Prefab>());
    EXPECT_NE(missing->error().find("missing resource"), std::string::npos);
}

} // namespace
