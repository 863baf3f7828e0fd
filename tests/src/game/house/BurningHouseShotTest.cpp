#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "src/support/TempDataDir.h"

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game itself on a level whose house burns with smoke and sparks, screenshot at its last frame.
std::string ShotOfTheBurningHouse(const testsupport::TempDataDir& dir, bool drawn) {
    const std::string shot = dir.File(drawn ? "drawn.png" : "not-drawn.png");
    const std::string command =
        std::string(LIFELINE_GAME_EXE) +
        " --headless --mute --seed 5 --frames 200 --level Game/Normal/Chapter_2/Level_1" +
        (drawn ? "" : " --no-render") + " --data-dir '" + dir.path() + "' --screenshot '" + shot +
        "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return {};
    return ReadBytes(shot);
}

// The playtester proves levels without drawing; its last frame has to be the one a player would see.
TEST(BurningHouseShot, ARunDrawnEveryFrameEndsOnTheSamePixelsAsOneDrawnOnlyAtTheEnd) {
    testsupport::TempDataDir dir;
    const std::string drawn = ShotOfTheBurningHouse(dir, true);
    const std::string notDrawn = ShotOfTheBurningHouse(dir, false);
    ASSERT_FALSE(drawn.empty()) << "the drawn run saved no screenshot";
    ASSERT_FALSE(notDrawn.empty()) << "the run without drawing saved no screenshot";
    EXPECT_TRUE(drawn == notDrawn) << "the screenshots differ";
}

} // namespace
