/*
 * Runs a GameSetting store against files in a temporary data directory and checks its three
 * switches in memory, on disk and in their effect on sound and haptics. The fixture tests follow
 * one path: put a file in place if the case needs one, build the store in a fresh world, call
 * Init, then pump the world until loading and saving have finished. A file must be written before
 * Init, because Init starts the read. The sound test builds its own harness and sound objects
 * instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/GameSetting.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Harness.h"
#include "src/support/TempDataDir.h"
#include "tool/sound/SoundItem.h"
#include "tool/sound/SoundItemPooling.h"
#include "tool/sound/SoundManager.h"

namespace {

using Tarnwick::Data::GameSetting;
using testsupport::LogContains;
using testsupport::PumpUntil;
using testsupport::ReadText;
using testsupport::WriteText;

class GameSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock and the log outlive a single test. Without these resets LogContains could
        // match a message left by an earlier test.
        engine::Time::Reset();
        engine::Log::Clear();
        world = std::make_unique<engine::World>();
    }

    // Reader and writer get the same path, so a store made later on the same directory loads what
    // this one saved. The world owns the returned component, and the pointer dies with it.
    GameSetting* MakeStore() {
        auto* g = world->CreateGameObject("GameSetting");
        g->AddComponent<KTool::IoFile::ReadFile>()->path = "GameSetting.json";
        g->AddComponent<KTool::IoFile::WriteFile>()->path = "GameSetting.json";
        return g->AddComponent<GameSetting>();
    }
    // The fatal assertions need a function returning void, which is why Restart calls this helper
    // instead of asserting itself.
    void InitAndSettle(GameSetting* s) {
        s->Init();
        ASSERT_TRUE(PumpUntil(*world, [&] { return s->IsInit(); }));
        Settle(s);
    }
    // Both conditions matter: a change can be pending before its write has started, and a write
    // can still be running after the change flag has dropped. Reading the file back earlier could
    // show old or partial text.
    void Settle(GameSetting* s) {
        ASSERT_TRUE(PumpUntil(*world, [&] { return !s->IsChange() && !s->Writer()->IsRuning(); }));
    }
    /// The application stopped and started again on the same data directory.
    GameSetting* Restart() {
        // The old world goes first, so the two stores never work on the file at the same time.
        // Pointers taken before the restart are dead afterwards, and the caller must continue with
        // the returned one.
        world.reset();
        world = std::make_unique<engine::World>();
        GameSetting* s = MakeStore();
        InitAndSettle(s);
        return s;
    }
    engine::Json File() { return engine::Json::parse(ReadText(dir.File("GameSetting.json"))); }

    // Declared before the world and therefore destroyed after it, so the directory still exists
    // while the components are torn down.
    testsupport::TempDataDir dir;
    std::unique_ptr<engine::World> world;
};

TEST_F(GameSettingTest, FirstRunWritesEverySwitchOn) {
    GameSetting* s = MakeStore();
    InitAndSettle(s);
    EXPECT_TRUE(s->IsMusic() && s->IsSound() && s->IsVibration());
    EXPECT_EQ(File(), (engine::Json{{"Music", true}, {"Sound", true}, {"Vibration", true}}));
    EXPECT_EQ(File().begin().key(), "Music");
}

TEST_F(GameSettingTest, SwitchesPersistAcrossARestart) {
    GameSetting* s = MakeStore();
    InitAndSettle(s);
    s->SetIsMusic(false);
    s->SetIsVibration(false);
    Settle(s);
    s = Restart();
    EXPECT_FALSE(s->IsMusic());
    EXPECT_TRUE(s->IsSound());
    EXPECT_FALSE(s->IsVibration());
}

// The text "false" counts as off, and the two absent keys leave their switches on. Absent keys are
// not damage, so loading raises no change and the file stays exactly as it was.
TEST_F(GameSettingTest, AMissingSwitchStaysOnAndTheSameValueStillWrites) {
    WriteText(dir.File("GameSetting.json"), R"({"Music": "false"})");
    GameSetting* s = MakeStore();
    InitAndSettle(s);
    EXPECT_FALSE(s->IsMusic());
    EXPECT_TRUE(s->IsSound());
    EXPECT_TRUE(s->IsVibration());
    EXPECT_EQ(ReadText(dir.File("GameSetting.json")), R"({"Music": "false"})") << "nothing to write";
    // Sound is already on, yet the setter still marks a change. That is how the key missing from
    // the file gets written.
    s->SetIsSound(true);
    EXPECT_TRUE(s->IsChange());
    Settle(s);
    EXPECT_EQ(File()["Sound"], true);
}

// One case for either damaged-file suite. The name becomes part of the test name, so it must be
// unique within its suite and hold just letters, digits or underscores. The reason is read by
// GameSettingDamagedText alone, hence its empty default.
struct BadSwitch {
    const char* name;
    const char* text;
    const char* reason = "";
};

// GoogleTest finds this by argument type and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const BadSwitch& p, std::ostream* os) { *os << p.name; }

class GameSettingBadFile : public GameSettingTest, public ::testing::WithParamInterface<BadSwitch> {};

// One bad switch must not spoil the others. With {"Music": 2, "Sound": 0}, Music is logged and
// stays on, Sound is read as off and the absent Vibration is on. The original text goes to the
// first free name, here "damaged-2", and the file is then rewritten with plain booleans.
TEST_P(GameSettingBadFile, IsLoggedKeptAsideAndTheSwitchStaysOn) {
    WriteText(dir.File("GameSetting.json"), GetParam().text);
    // A copy kept by an earlier run must survive this one.
    WriteText(dir.File("GameSetting.json.damaged"), "earlier copy");
    GameSetting* s = MakeStore();
    InitAndSettle(s);
    EXPECT_TRUE(LogContains("GameSetting: GameSetting.json: \"Music\" is not on or off"));
    EXPECT_TRUE(LogContains("GameSetting: GameSetting.json holds switches that are not 0/1"));
    EXPECT_TRUE(s->IsMusic());
    EXPECT_FALSE(s->IsSound()) << "the good switch is read";
    EXPECT_EQ(ReadText(dir.File("GameSetting.json.damaged")), "earlier copy");
    EXPECT_EQ(s->Damaged().KeptAs(), dir.File("GameSetting.json.damaged-2"));
    EXPECT_EQ(ReadText(dir.File("GameSetting.json.damaged-2")), GetParam().text);
    EXPECT_EQ(File(), (engine::Json{{"Music", true}, {"Sound", false}, {"Vibration", true}}));
}

// The test body expects the same outcome for each case, so a new one needs a Music value that is
// no switch and a Sound value that reads as off, such as 0, false or "False".
INSTANTIATE_TEST_SUITE_P(Cases, GameSettingBadFile,
                         ::testing::Values(BadSwitch{"Two", R"({"Music": 2, "Sound": 0})"},
                                           BadSwitch{"Word", R"({"Music": "loud", "Sound": false})"},
                                           BadSwitch{"List", R"({"Music": [], "Sound": "False"})"},
                                           BadSwitch{"Fraction", R"({"Music": 0.5, "Sound": 0})"}),
                         [](const ::testing::TestParamInfo<BadSwitch>& info) {
                             return std::string(info.param.name);
                         });

class GameSettingDamagedText : public GameSettingTest, public ::testing::WithParamInterface<BadSwitch> {};

// When the text as a whole is unusable, nothing is salvaged from it. HalfWritten turns Music off
// before it breaks, yet Music ends up on with the rest.
TEST_P(GameSettingDamagedText, IsKeptAsideBeforeTheSwitchesReplaceIt) {
    WriteText(dir.File("GameSetting.json"), GetParam().text);
    GameSetting* s = MakeStore();
    InitAndSettle(s);
    EXPECT_TRUE(LogContains(std::string("GameSetting: GameSetting.json ") + GetParam().reason));
    EXPECT_EQ(ReadText(dir.File("GameSetting.json.damaged")), GetParam().text) << "the player's file is kept";
    EXPECT_EQ(File(), (engine::Json{{"Music", true}, {"Sound", true}, {"Vibration", true}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameSettingDamagedText,
    ::testing::Values(BadSwitch{"HalfWritten", R"({"Music": 0, "Sou)", "not JSON"},
                      BadSwitch{"NotAnObject", R"("Music")", "the top level is string, not an object"},
                      BadSwitch{"AList", R"([0, 1, 1])", "the top level is array, not an object"}),
    [](const ::testing::TestParamInfo<BadSwitch>& info) { return std::string(info.param.name); });

TEST_F(GameSettingTest, AnUnreadableFileIsKeptAsideAndReplaced) {
    WriteText(dir.File("GameSetting.json"), "{");
    // Growing the file to one byte over the text limit makes the read itself fail, so the copy is
    // named "unreadable" rather than "damaged". The check compares sizes because the copy is too
    // long to read as text as well.
    std::filesystem::resize_file(dir.File("GameSetting.json"), engine::Files::maxTextBytes + 1);
    GameSetting* s = MakeStore();
    InitAndSettle(s);
    EXPECT_TRUE(LogContains("GameSetting read file fail"));
    EXPECT_TRUE(LogContains("GameSetting: GameSetting.json cannot be read"));
    EXPECT_EQ(std::filesystem::file_size(dir.File("GameSetting.json.unreadable")),
              engine::Files::maxTextBytes + 1);
    EXPECT_EQ(File()["Music"], true);
}

/// Subclass access to the wiring the scene data gives.
struct WiredManager : KTool::Sound::SoundManager {
    void Wire(KTool::Sound::SoundItemPooling* pool) { soundItemPooling = pool; }
};

TEST(GameSettingSound, ApplyingTheSwitchesMutesAndUnmutesAtOnce) {
    testsupport::TempDataDir dir;
    engine::Harness harness;
    ASSERT_TRUE(harness.ok()) << harness.error();
    engine::World& world = harness.world();
    auto* g = world.CreateGameObject("SoundManager");
    // The manager stays inactive until its pool and template are wired, and is activated last. It
    // must not start running while the pool pointer is still unset.
    g->SetActive(false);
    g->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    auto* manager = g->AddComponent<WiredManager>();
    manager->SetAutoPlay(false);
    auto* poolObject = world.CreateGameObject("SoundItemPooling", g->transform());
    auto* pool = poolObject->AddComponent<KTool::Sound::SoundItemPooling>();
    auto* templateObject = world.CreateGameObject("SoundItem", poolObject->transform());
    templateObject->SetActive(false);
    templateObject->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    auto* item = templateObject->AddComponent<KTool::Sound::SoundItem>();
    item->SetPooling(pool);
    pool->SetPrefabItem(item);
    manager->Wire(pool);
    g->SetActive(true);
    harness.Step(1);

    GameSetting::ApplySound();
    EXPECT_FALSE(manager->IsMute()) << "without a store both play";
    GameSetting* s = world.CreateGameObject("GameSetting")->AddComponent<GameSetting>();
    s->Init();
    ASSERT_TRUE(harness.StepUntil([&] { return s->IsInit(); }, 4000));
    // Starting from both on, each step flips exactly one switch, so a mix-up between music and
    // sound would show at once.
    struct Step {
        bool music, sound;
    } steps[] = {{false, true}, {false, false}, {true, false}, {true, true}};
    for (const Step& step : steps) {
        s->SetIsMusic(step.music);
        s->SetIsSound(step.sound);
        GameSetting::ApplySound();
        EXPECT_EQ(manager->IsMute(), !step.music);
        EXPECT_EQ(manager->IsSoundMute(), !step.sound);
    }
}

TEST_F(GameSettingTest, VibrationAsksTheDeviceOnlyWhenSwitchedOn) {
    GameSetting* s = MakeStore();
    InitAndSettle(s);
    // The request counter is shared by the whole process, so the test compares against its
    // starting value instead of zero.
    const int before = engine::Haptics::RequestCount();
    GameSetting::Vibrate();
    EXPECT_EQ(engine::Haptics::RequestCount(), before + 1);
    s->SetIsVibration(false);
    GameSetting::Vibrate();
    EXPECT_EQ(engine::Haptics::RequestCount(), before + 1);
}

} // namespace
