/*
 * Feeds faulty skeleton data to the loader and checks that it returns nothing and names the file
 * and the place of the fault inside it. One test hands JSON straight to SkeletonData, the other
 * goes through Resources with a fixtures folder as the root, so the message has to survive that
 * layer too. The second test swaps the global resource roots and has to put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Resources.h"

namespace {

using engine::anim::SkeletonData;

TEST(SkeletonLoad, BrokenDataNamesTheFileAndThePath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Indices in the messages count from 0, so bones[1] is the second bone. The misspelt "angel"
    // is part of the case: an unknown field has to be refused, not skipped.
    const Case cases[] = {
        {R"({"bones": [{"name": "root"}, {"name": "a", "parent": "nope"}]})",
         "Bad.json at bones[1].parent: unknown bone \"nope\""},
        {R"({"bones": [{"name": "root", "x": "1"}]})", "Bad.json at bones[0].x: expected a number"},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "arm"}]})",
         "Bad.json at slots[0].bone: unknown bone \"arm\""},
        {R"({"bones": [{"name": "root"}], "animations": {"walk": {"bones": {"root": {"rotate": [
            {"time": 0}, {"time": 1, "angel": 3}]}}}}})",
         "Bad.json at animations.walk.bones.root.rotate[1].angel: unknown field"},
        {R"({"bones": [{"name": "root"}], "animations": {"walk": {"bones": {"root": {"scale": [
            {"time": 0, "curve": "bezier"}]}}}}})",
         "Bad.json at animations.walk.bones.root.scale[0].curve: unknown curve \"bezier\""},
        {R"({"bones": [{"name": "root"}], "slots": [{"name": "hand", "bone": "root"}],
            "animations": {"grab": {"slots": {"hand": {"attachment": [{"time": 0, "name": "fist"}]}}}}})",
         "Bad.json at animations.grab.slots.hand.attachment[0].name: no skin has attachment \"fist\""},
        {R"({"bones": [{"name": "root"}], "skins": {"default": {"hand": {}}}})",
         "Bad.json at skins.default.hand: unknown slot \"hand\""},
        {R"({"bones": []})", "Bad.json at bones: a skeleton needs at least one bone"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto data = SkeletonData::FromJson(engine::Json::parse(c.json), "Bad.json", &error);
        EXPECT_FALSE(data);
        // Looks for the message anywhere in the error, so text around it does not matter.
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(SkeletonLoad, ResourcesReportTheBrokenFile) {
    auto saved = engine::Resources::Roots();
    // The folder is found from this source file's own path, which makes the test independent of
    // the working directory.
    engine::Resources::SetRoots({(std::filesystem::path(__FILE__).parent_path() / "fixtures").string()});
    engine::Resources::UnloadAll();
    std::string error;
    // EXPECT rather than ASSERT from here on, so a failure still reaches the lines that restore
    // the roots.
    EXPECT_FALSE(engine::Resources::Load<SkeletonData>("anim/Broken", &error));
    EXPECT_NE(error.find("Broken.json at slots[1].attachment: no skin has attachment \"hat\""),
              std::string::npos)
        << error;
    EXPECT_FALSE(engine::Resources::Load<SkeletonData>("anim/NotJson", &error));
    EXPECT_NE(error.find("NotJson.json: broken JSON"), std::string::npos) << error;
    // Emptied before the roots return, so nothing loaded from the fixtures can answer a later
    // test's request.
    engine::Resources::UnloadAll();
    engine::Resources::SetRoots(saved);
}

} // namespace
