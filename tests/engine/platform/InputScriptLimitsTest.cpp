// Crafted --script files: counts that would allocate without bound or convert out of range, positions
// beyond any screen, deep nesting. Each is refused whole with the event, the member and the reason.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/InputScript.h"
#include "src/support/TempDataDir.h"

namespace {

using engine::InputScript;

// One refused script and the message it must give.
struct Crafted {
    const char* name;
    // A std::string, unlike the other two, because the deeply nested case is built at run time.
    std::string events; // the "events" list
    const char* error;  // the start of the message
};

class InputScriptRefuses : public ::testing::TestWithParam<Crafted> {};

TEST_P(InputScriptRefuses, ACraftedScript) {
    const Crafted& c = GetParam();
    InputScript script;
    std::string error;
    // The text is placed right after "events", so a case can also supply something that is not a
    // list.
    EXPECT_FALSE(InputScript::Parse(R"({"events": )" + c.events + "}", &script, &error));
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message and leaves its ending free.
    EXPECT_EQ(error.rfind(std::string("input script: ") + c.error, 0), 0u) << error;
    // Nothing of a refused script is kept: in FrameZero the first event is good, yet the script
    // stays empty.
    EXPECT_EQ(script.size(), 0u);
}

// Some numbers are picked to slip through careless conversion: 4294967297 is 2^32 + 1 and would
// turn into frame 1 if cut to 32 bits. The allowed length of a drag shrinks near the last frame:
// starting at 9999999 with 10000000 as the end leaves 2 frames, so 5 are refused with that smaller
// range in the message. The 5000 nested lists go far beyond the permitted depth of 128.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InputScriptRefuses,
    ::testing::Values(
        Crafted{"FrameBeyondInt", R"([{"frame": 4294967297, "down": [1, 1]}])",
                "event 0: frames count from 1 to 10000000, in whole numbers (events[0].frame)"},
        Crafted{"FrameFromHugeFloat", R"([{"frame": 1e30, "down": [1, 1]}])",
                "event 0: frames count from 1 to 10000000, in whole numbers (events[0].frame)"},
        Crafted{"FrameNotWhole", R"([{"frame": 2.5, "down": [1, 1]}])",
                "event 0: frames count from 1 to 10000000, in whole numbers (events[0].frame)"},
        Crafted{"FrameZero", R"([{"frame": 1, "up": [1, 1]}, {"frame": 0, "up": [1, 1]}])",
                "event 1: frames count from 1 to 10000000, in whole numbers (events[1].frame)"},
        Crafted{"DragOfTwoBillionFrames", R"([{"frame": 1, "drag": [[0, 0], [9, 9]], "frames": 2000000000}])",
                "event 0: a drag lasts (in frames) from 1 to 1000000, in whole numbers (events[0].frames)"},
        Crafted{"DragPastTheLastFrame", R"([{"frame": 9999999, "drag": [[0, 0], [9, 9]], "frames": 5}])",
                "event 0: a drag lasts (in frames) from 1 to 2, in whole numbers (events[0].frames)"},
        Crafted{"DragFramesNotWhole", R"([{"frame": 1, "drag": [[0, 0]], "frames": 1.5}])",
                "event 0: a drag lasts (in frames) from 1 to 1000000, in whole numbers (events[0].frames)"},
        Crafted{"PositionBeyondFloat", R"([{"frame": 1, "down": [1e300, 0]}])",
                "event 0: a position lies within 1000000 pixels of the origin (events[0].down)"},
        Crafted{"DragPointFarAway", R"([{"frame": 1, "drag": [[0, 0], [0, -2e6]]}])",
                "event 0: a position lies within 1000000 pixels of the origin (events[0].drag)"},
        Crafted{"KeyNotAText", R"([{"frame": 1, "key": 5}])", "event 0: a text (events[0].key)"},
        Crafted{"UnknownKey", R"([{"frame": 1, "key": "NoSuchKey"}])",
                "event 0: unknown key \"NoSuchKey\" (events[0].key)"},
        Crafted{"EventNotAnObject", R"([7])", "event 0: an event is {\"frame\": N, ...}"},
        Crafted{"EventsNotAList", R"({"frame": 1})", "event 0: \"events\" is a list"},
        Crafted{"NestedTooDeep", std::string(5000, '[') + std::string(5000, ']'),
                "event 0: nested deeper than 128"}),
    [](const ::testing::TestParamInfo<Crafted>& info) { return std::string(info.param.name); });

// The accepted side of the same limits. 3.0 passes as a frame because its value is whole, and a
// drag of 2 frames from 9999999 ends exactly on the last permitted frame.
TEST(InputScriptLimits, ScriptsWithinTheLimitsStillLoad) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(
        R"({"events": [{"frame": 3.0, "down": [1, 1]}, {"frame": 9999999, "drag": [[0, 0], [9, 9]], "frames": 2}]})",
        &script, &error))
        << error;
    // A drag counts once for each frame it lasts: one press and two drag frames make 3.
    EXPECT_EQ(script.size(), 3u);
    EXPECT_EQ(script.lastFrame(), InputScript::maxFrame);
}

// Load puts the path in front of the message that Parse gives, so the reader learns which file is
// wrong as well as which event. A file that cannot be opened is named too.
TEST(InputScriptLimits, ALoadErrorNamesTheFile) {
    testsupport::TempDataDir dir;
    testsupport::WriteText(dir.File("play.json"), R"({"events": [{"frame": -1, "down": [1, 1]}]})");
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Load(dir.File("play.json"), &script, &error));
    EXPECT_EQ(
        error,
        dir.File("play.json") +
            ": input script: event 0: frames count from 1 to 10000000, in whole numbers (events[0].frame)");
    EXPECT_FALSE(InputScript::Load(dir.File("none.json"), &script, &error));
    EXPECT_NE(error.find("none.json"), std::string::npos) << error;
}

} // namespace
