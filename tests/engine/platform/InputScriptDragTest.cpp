/*
 * Tests how scripted "drag" events move the pointer. A script is parsed from JSON and applied
 * frame by frame through At, which returns the pointer in the script's own coordinates, so the
 * expected points can be read straight from the JSON. Input is shared by the whole process and is
 * therefore reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"

namespace {

using engine::Input;
using engine::Vec2;

class ScriptedDrag : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    engine::InputScript Script(const std::string& json) {
        engine::InputScript script;
        std::string error;
        EXPECT_TRUE(engine::InputScript::Parse(json, &script, &error)) << error;
        return script;
    }
    /// The pointer after applying one frame of the script on a 400-pixel-high screen, y from the top.
    Vec2 At(const engine::InputScript& script, int frame) {
        Input::BeginFrame();
        script.Apply(frame, 400);
        Vec2 p(Input::mousePosition());
        // Input counts y from the bottom and the script from the top: a script y of 30 is stored
        // as 370 and turned back into 30 here.
        return {p.x, 400 - p.y};
    }
};

TEST_F(ScriptedDrag, MovesAlongThePointsOneStepAFrameAndEndsOnTheLast) {
    auto script = Script(R"({"events": [{"frame": 1, "down": [0, 0]},
        {"frame": 2, "drag": [[0, 0], [100, 0], [100, 100]], "frames": 4}, {"frame": 7, "up": [100, 100]}]})");
    EXPECT_EQ(script.lastFrame(), 7);
    At(script, 1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The path is 200 pixels long, so four frames make steps of 50. The first frame already moves
    // one step, and the second lands exactly on the corner.
    const Vec2 expected[] = {{50, 0}, {100, 0}, {100, 50}, {100, 100}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = At(script, 2 + i);
        EXPECT_NEAR(p.x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(p.y, expected[i].y, 1e-3f) << i;
        EXPECT_TRUE(Input::GetMouseButton(0)) << "a drag keeps the button as it was";
    }
    // The drag covers frames 2 to 5, so frame 6 has no event of its own.
    At(script, 6);
    At(script, 7);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(ScriptedDrag, OneFrameOrOnePointJumpsStraightThere) {
    auto script = Script(R"({"events": [{"frame": 3, "drag": [[0, 0], [40, 30]]},
                                         {"frame": 5, "drag": [[70, 80]], "frames": 2}]})");
    // With no "frames" given the drag takes one frame and lands on its last point. A single point
    // leaves no path to follow, so both of its frames stay on it.
    EXPECT_EQ(At(script, 3), Vec2(40, 30));
    EXPECT_EQ(At(script, 5), Vec2(70, 80));
    EXPECT_EQ(At(script, 6), Vec2(70, 80));
}

TEST_F(ScriptedDrag, BrokenDragsSayWhy) {
    // An empty list of points, a length of zero frames, and a point with one coordinate.
    for (const char* json : {R"({"events": [{"frame": 1, "drag": []}]})",
                             R"({"events": [{"frame": 1, "drag": [[0, 0]], "frames": 0}]})",
                             R"({"events": [{"frame": 1, "drag": [[0]]}]})"}) {
        engine::InputScript script;
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(json, &script, &error)) << json;
        EXPECT_NE(error.find("event 0"), std::string::npos) << error;
    }
}

} // namespace
