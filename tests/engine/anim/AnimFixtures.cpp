/*
 * Builds the skeleton data shared by the animation tests from JSON held in the code, so they need
 * no asset file.
 */
#include "AnimFixtures.h"

#include <gtest/gtest.h>

namespace animtest {

// Key values are offsets from the setup pose: "keys" at 0.5 s adds 5 degrees to upper's 90, giving
// 95. "keys" states no duration and lasts until its last key at 3 s, while "short" has a single
// key at 0 and so states its own.
std::shared_ptr<engine::anim::SkeletonData> ArmData() {
    static const char* text = R"({
      "name": "Arm",
      "bones": [
        { "name": "root" },
        { "name": "upper", "parent": "root", "x": 1, "rotation": 90 },
        { "name": "lower", "parent": "upper", "x": 1, "scaleX": 2 },
        { "name": "tip", "parent": "lower", "x": 1 }
      ],
      "slots": [ { "name": "hand", "bone": "tip", "attachment": "open" } ],
      "skins": {
        "default": { "hand": { "open": { "sprite": "sprites/test/open", "width": 0.2, "height": 0.2 },
                               "fist": { "sprite": "sprites/test/fist", "width": 0.2, "height": 0.2 } } },
        "gloved": { "hand": { "open": { "sprite": "sprites/test/glove", "width": 0.3, "height": 0.3 } } }
      },
      "events": { "beat": { "int": 7 } },
      "animations": {
        "keys": { "bones": { "upper": { "rotate": [
            { "time": 0, "angle": 0 }, { "time": 1, "angle": 10, "curve": "stepped" },
            { "time": 2, "angle": 30 }, { "time": 3, "angle": 0 } ] } } },
        "grab": { "slots": { "hand": { "attachment": [
            { "time": 0, "name": "open" }, { "time": 0.5, "name": "fist" }, { "time": 1, "name": null } ] } } },
        "short": { "duration": 1, "bones": { "tip": { "rotate": [ { "time": 0, "angle": 45 } ] } } },
        "loop": { "duration": 1, "events": [ { "time": 0.5, "name": "beat" } ] },
        "lift": { "bones": { "lower": { "translate": [ { "time": 0, "x": 0 }, { "time": 1, "x": 1 } ] } } }
      }
    })";
    std::string error;
    auto data = engine::anim::SkeletonData::FromJson(engine::Json::parse(text), "Arm.json", &error);
    // An ASSERT can't be used here because it returns no value; bad data is reported with its
    // error text and the function still returns.
    EXPECT_TRUE(data) << error;
    return data;
}

} // namespace animtest
