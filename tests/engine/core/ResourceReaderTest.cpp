// A resource type may read less of its file than all of it: loads at once and in the background both go
// through its reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AssetFile.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderFixtures.h"

namespace {

/// The bytes its decoder was given.
struct Glimpse {
    std::string bytes;
};

const engine::ResourceTypeRegistrar glimpseType(
    typeid(Glimpse), {".glimpse"},
    [](const std::string&, const std::string&, std::string bytes, std::string*) -> std::shared_ptr<void> {
        return std::make_shared<Glimpse>(Glimpse{std::move(bytes)});
    },
    [](const std::string& file, std::string& out, std::string* error) {
        std::string whole;
        if (!engine::AssetFile::Read(file, whole, error)) return false;
        out = whole.substr(0, 4);
        return true;
    });

TEST(ResourceReader, GivesTheDecoderWhatItReadAtOnceAndInTheBackground) {
    rendertest::ScratchAssets assets;
    assets.Write("things/Now.glimpse", "abcdefgh");
    assets.Write("things/Later.glimpse", "ijklmnop");
    auto now = engine::Resources::Load<Glimpse>("things/Now");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->bytes, "abcd");

    engine::Resources::SetInlineReads(true);
    auto later = engine::Resources::LoadAsync<Glimpse>("things/Later");
    engine::Resources::Pump();
    engine::Resources::SetInlineReads(false);
    ASSERT_TRUE(later->isDone()) << later->error();
    ASSERT_NE(later->asset<Glimpse>(), nullptr);
    EXPECT_EQ(later->asset<Glimpse>()->bytes, "ijkl");
    engine::Resources::Unload("things/Now");
    engine::Resources::Unload("things/Later");
}

} // namespace

// Resolve joins roots and paths without building std::filesystem paths; the answers must be the same.
TEST(ResourcePaths, JoinAndExtensionAgreeWithFilesystemPaths) {
    const std::vector<std::string> roots = {"", "/a", "/a/", "a//", "rel", ".", "/"};
    const std::vector<std::string> paths = {"",      "x",       "x.json",    "d/x", "d/x.json", "/abs/x.png",
                                            "d.e/x", ".hidden", "d/.hidden", "x.",  "x..y",     "d/",
                                            "d/..",  "d/.",     "..",        ".",   "a//b.c",   "x.tar.gz"};
    for (const auto& root : roots)
        for (const auto& path : paths) {
            const std::filesystem::path joined = std::filesystem::path(root) / path;
            EXPECT_EQ(engine::Resources::JoinPath(root, path), joined.string()) << root << " + " << path;
            EXPECT_EQ(engine::Resources::HasExtension(joined.string()), joined.has_extension()) << joined;
        }
}
