/*
 * Drives the engine's pointer, touch, key and text input and checks what game code sees of it. In
 * the fixture's tests a component copies the state of Input into one record per frame, so a test
 * gives the input, steps the harness and then compares the records. The InputEventTest cases work
 * without a harness and hand SDL events straight to Input. Input and Screen are reached through
 * static functions and keep their state between calls, so those cases reset the input and put the
 * screen size back themselves. The last test covers only the parsing of scripts and the messages
 * for bad ones.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Screen.h"

namespace {

using engine::Input;
using engine::Vec2;

/// What the game saw of the pointer and keys in each frame's Update.
struct Seen {
    // Counts from 1, so the record at index i belongs to frame i + 1.
    int frame;
    // The first and last are edges that show in one frame only; the middle one is the state after
    // all of the frame's events.
    bool down, held, up;
    // In pixels, with y counted from the bottom of the screen.
    Vec2 position;
    bool cancel;
    std::string text;
};

// Adds one record in each Update, so the size of the list also tells how many frames ran.
class Watcher : public engine::Component {
public:
    std::vector<Seen> seen;
    void Update() override {
        Vec2 p = Input::mousePosition();
        // The values are matched to the fields of Seen by position. Swapping two of the bools
        // there or here would still compile and mix up the edges.
        seen.push_back({engine::Time::frameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                        Input::GetMouseButtonUp(0), p, Input::GetButtonDown("Cancel"), Input::inputString()});
    }
};

class InputTest : public ::testing::Test {
protected:
    // The component is added before any Step, so frame 1 is already recorded. A harness that
    // failed to start ends the test here, before its world is used.
    void SetUp() override {
        ASSERT_TRUE(harness.ok()) << harness.error();
        watcher = harness.world().CreateGameObject("Watcher")->AddComponent<Watcher>();
    }
    // A parse error fails the test but does not stop it; the script is returned all the same.
    engine::InputScript Script(const std::string& json) {
        engine::InputScript script;
        std::string error;
        EXPECT_TRUE(engine::InputScript::Parse(json, &script, &error)) << error;
        return script;
    }
    // 200 x 400 pixels; the expected positions below are worked out from this size.
    engine::Harness harness{200, 400, false};
    // Points at a component in the harness's world, so it is good only while the harness lives.
    Watcher* watcher = nullptr;
};

TEST_F(InputTest, ScriptedPressDragAndReleaseGiveOneEdgeEach) {
    // Script points count y from the top, while the game sees it from the bottom: a press at [100,
    // 300] arrives as {100, 400 - 300} = {100, 100}, and the move to [120, 310] as {120, 90}.
    harness.RunScript(
        Script(R"({"events": [{"frame": 2, "down": [100, 300]}, {"frame": 3, "move": [120, 310]},
                                            {"frame": 5, "up": [130, 320]}]})"));
    // One frame more than the script has, to see the release edge end.
    harness.Step(6);
    // Must stop the test when it fails, since the loop reads six records by index.
    ASSERT_EQ(watcher->seen.size(), 6u);
    struct Want {
        bool down, held, up;
        Vec2 position; // y from the bottom of the 400-pixel screen
    };
    // Frame 1 comes before any event. Frame 4 has none either, so the hold and the last position
    // carry over. In frame 5 the hold is already off when the release edge shows, and the position
    // stays after it.
    const Want want[] = {{false, false, false, {0, 0}},   {true, true, false, {100, 100}},
                         {false, true, false, {120, 90}}, {false, true, false, {120, 90}},
                         {false, false, true, {130, 80}}, {false, false, false, {130, 80}}};
    for (size_t i = 0; i < 6; ++i) {
        const Seen& s = watcher->seen[i];
        EXPECT_EQ(s.frame, static_cast<int>(i) + 1);
        EXPECT_EQ(s.down, want[i].down) << "frame " << s.frame;
        EXPECT_EQ(s.held, want[i].held) << "frame " << s.frame;
        EXPECT_EQ(s.up, want[i].up) << "frame " << s.frame;
        EXPECT_EQ(s.position, want[i].position) << "frame " << s.frame;
    }
}

TEST_F(InputTest, APressAndReleaseInOneFrameShowBothEdgesAndNoHold) {
    // Both events fall in frame 1. A tap shorter than a frame must still give the game both edges,
    // though the button is up again by the time Update looks.
    harness.RunScript(
        Script(R"({"events": [{"frame": 1, "down": [10, 10]}, {"frame": 1, "up": [10, 10]}]})"));
    harness.Step(2);
    ASSERT_EQ(watcher->seen.size(), 2u);
    EXPECT_TRUE(watcher->seen[0].down);
    EXPECT_TRUE(watcher->seen[0].up);
    EXPECT_FALSE(watcher->seen[0].held);
    EXPECT_FALSE(watcher->seen[1].down || watcher->seen[1].up || watcher->seen[1].held);
}

TEST_F(InputTest, CancelAndTextLastOneFrame) {
    // Escape and the script's own key name Cancel must both reach the "Cancel" button. The text
    // has a character of more than one byte, to show that UTF-8 comes through whole.
    harness.RunScript(Script(R"({"events": [{"frame": 1, "key": "Escape"}, {"frame": 2, "text": "héllo"},
                                            {"frame": 3, "key": "Cancel"}]})"));
    harness.Step(3);
    // Pressed after three frames have run, so it shows in frame 4, and frame 5 must be clear
    // again.
    harness.PressKey(SDLK_AC_BACK);
    harness.Step(2);
    ASSERT_EQ(watcher->seen.size(), 5u);
    const bool cancel[] = {true, false, true, true, false};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(watcher->seen[i].cancel, cancel[i]) << "frame " << i + 1;
    EXPECT_EQ(watcher->seen[1].text, "héllo");
    EXPECT_EQ(watcher->seen[2].text, "");
}

// Unlike script points, the harness's own pointer calls take y from the bottom, so {50, 60} comes
// back unchanged.
TEST_F(InputTest, HarnessPointerUsesTheGamesCoordinates) {
    harness.PointerDown({50, 60});
    harness.Step();
    harness.PointerMove({55, 65});
    harness.Step();
    harness.PointerUp({55, 65});
    harness.Step();
    ASSERT_EQ(watcher->seen.size(), 3u);
    EXPECT_TRUE(watcher->seen[0].down);
    EXPECT_EQ(watcher->seen[0].position, (Vec2{50, 60}));
    EXPECT_EQ(watcher->seen[1].position, (Vec2{55, 65}));
    EXPECT_TRUE(watcher->seen[2].up);
}

// Touch screens: the first finger is the primary pointer, through the application's own event pump.
TEST_F(InputTest, TheFirstFingerDrivesThePointerAndTouchMouseCopiesAreIgnored) {
    // SDL gives finger positions as fractions of the window from 0 to 1, with y from the top. An
    // ASSERT inside a lambda leaves only the lambda, so the test itself would go on after a failed
    // push.
    auto push = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    // The device id SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
    auto pushTouchMouse = [] {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONUP;
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.button = SDL_BUTTON_LEFT;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    // 0.25 of 200 is x 50; 0.75 of 400 is 300 from the top, so y is 100 from the bottom.
    push(SDL_FINGERDOWN, 1, 0.25f, 0.75f);
    harness.Step();
    push(SDL_FINGERDOWN, 2, 0.9f, 0.1f); // a second finger neither presses nor moves the pointer
    push(SDL_FINGERMOTION, 2, 0.8f, 0.2f);
    push(SDL_FINGERMOTION, 1, 0.5f, 0.5f);
    pushTouchMouse(); // SDL's mouse copy of a touch would release the button early
    harness.Step();
    // Lifting the second finger must not release the button, as the first is still down; the third
    // record expects a plain hold.
    push(SDL_FINGERUP, 2, 0.8f, 0.2f);
    harness.Step();
    push(SDL_FINGERUP, 1, 0.5f, 0.25f);
    harness.Step();

    ASSERT_EQ(watcher->seen.size(), 4u);
    struct Want {
        bool down, held, up;
        Vec2 position; // pixels of the 200 x 400 screen, y from the bottom
    };
    // The second finger's points would give x 180 or 160, which appear nowhere here. The lift
    // itself moves the pointer: 0.25 of 400 from the top is y 300.
    const Want want[] = {{true, true, false, {50, 100}},
                         {false, true, false, {100, 200}},
                         {false, true, false, {100, 200}},
                         {false, false, true, {100, 300}}};
    for (size_t i = 0; i < 4; ++i) {
        const Seen& s = watcher->seen[i];
        EXPECT_EQ(s.down, want[i].down) << "frame " << s.frame;
        EXPECT_EQ(s.held, want[i].held) << "frame " << s.frame;
        EXPECT_EQ(s.up, want[i].up) << "frame " << s.frame;
        EXPECT_EQ(s.position, want[i].position) << "frame " << s.frame;
    }
    // Both fingers were lifted, so neither may stay in the list of touches.
    EXPECT_EQ(Input::touchCount(), 0);
}

// The event system looks under the pointer only while there is one.
TEST(InputEventTest, APointerIsThereOnceSetUntilTheLastFingerLiftsOrTheMouseLeavesTheWindow) {
    // Finger fractions are scaled by this size: 0.5 of 1080 gives the x of 540 checked below.
    engine::Screen::SetSize(1080, 1920);
    // Down and up use the same finger id, so the up ends the touch that the down began.
    auto finger = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 3;
        e.tfinger.x = e.tfinger.y = 0.5f;
        Input::ProcessEvent(e);
    };
    Input::Reset();
    EXPECT_FALSE(Input::pointerPresent()) << "before anything set it";
    Input::PointerMove({10, 20});
    EXPECT_TRUE(Input::pointerPresent()) << "moved by a script";
    Input::PointerDown({10, 20});
    Input::PointerUp({10, 20});
    EXPECT_TRUE(Input::pointerPresent()) << "a released mouse stays where it was";

    Input::Reset();
    finger(SDL_FINGERDOWN);
    EXPECT_TRUE(Input::pointerPresent()) << "a finger down";
    // Starts a new frame, so the release edge checked below belongs to the lift alone.
    Input::BeginFrame();
    finger(SDL_FINGERUP);
    EXPECT_FALSE(Input::pointerPresent()) << "the last finger lifted";
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "the lift itself is still this frame's";
    // The position outlives the pointer, so code that handles the release can still ask where it
    // happened.
    EXPECT_EQ(Input::mousePosition().x, 540);

    // No window of SDL's dummy video driver ever has the mouse's focus: the mouse is outside.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // SDL chooses its video driver when the subsystem starts, so the hint has to be set before
    // this call.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Input::Reset();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    Input::ProcessEvent(e);
    EXPECT_FALSE(Input::pointerPresent()) << "the mouse outside the window";
    e = SDL_Event{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    Input::ProcessEvent(e);
    EXPECT_TRUE(Input::pointerPresent()) << "a held button keeps a drag going outside";
    // Only the type changes; the event still names the left button from the press above, so this
    // releases the same button.
    e.type = SDL_MOUSEBUTTONUP;
    Input::ProcessEvent(e);
    EXPECT_FALSE(Input::pointerPresent()) << "released outside";
    Input::PointerMove({10, 20});
    EXPECT_TRUE(Input::pointerPresent()) << "a script's pointer is not the mouse";
    // Pairs with the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Input::Reset();
    engine::Screen::SetSize(540, 960);
}

TEST(InputEventTest, WindowPointsBecomePixelsFromTheBottom) {
    Input::Reset();
    engine::Screen::SetSize(1080, 1920);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 200;
    // Has to come before the event: it clears the edges of the last frame and would wipe out the
    // press if called after it.
    Input::BeginFrame();
    // The two factors turn window points into pixels: (100, 200) becomes (200, 400) from the top,
    // so y is 1920 - 400 = 1520 from the bottom.
    Input::ProcessEvent(e, 2.0f, 2.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition().x, 200);
    EXPECT_EQ(Input::mousePosition().y, 1920 - 400);

    // A new frame ends the press edge but not the hold.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::Reset();
    e = SDL_Event{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    Input::ProcessEvent(e);
    EXPECT_EQ(Input::touchCount(), 1);
    e.type = SDL_FINGERUP;
    Input::ProcessEvent(e);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::Reset();
    engine::Screen::SetSize(540, 960);
}

// Each case pairs a bad script with a piece of the message it must give. Events count from 0 but
// frames from 1, so a bad second entry is "event 1". The last case has no list of events at all
// and is still reported as event 0.
TEST(InputScriptTest, BrokenScriptsSayWhichEventIsWrong) {
    struct Case {
        const char* json;
        const char* says;
    };
    const Case cases[] = {
        {R"({"events": [{"down": [1, 2]}]})", "event 0"},
        {R"({"events": [{"frame": 1, "down": [1, 2]}, {"frame": 0, "up": [1, 2]}]})",
         "event 1: frames count from 1"},
        {R"({"events": [{"frame": 3, "key": "NoSuchKey"}]})", "unknown key"},
        {R"({"events": [{"frame": 3, "down": [1]}]})", "[x, y]"},
        {R"({"events": [{"frame": 3, "jump": true}]})", "one of down, move, up"},
        {R"({"steps": []})", "event 0"},
    };
    for (const Case& c : cases) {
        engine::InputScript script;
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(c.json, &script, &error)) << c.json;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    engine::InputScript ok;
    // Events need not be listed in order of frame: lastFrame is the highest frame, 9, not that of
    // the last entry, 4. The error argument may be left out.
    ASSERT_TRUE(engine::InputScript::Parse(
        R"({"events": [{"frame": 9, "up": [0, 0]}, {"frame": 4, "down": [0, 0]}]})", &ok));
    EXPECT_EQ(ok.size(), 2u);
    EXPECT_EQ(ok.lastFrame(), 9);
}

} // namespace
