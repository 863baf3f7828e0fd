// A resource type may read less of its file than all of it: loads at once and in the background both go
// through its reader.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// Registers the type while statics are initialised, before any test runs. The first function is
// the decoder, which wraps the bytes it is handed; the second is the reader, which chooses those
// bytes. Because the reader passes on just the first four, the tests can tell from the result
// whether it was used.
const engine::ResourceTypeRegistrar glimpseType(
    typeid(Glimpse), {".glimpse"},
    [](const std::string&, const std::string&, std::string bytes, std::string*) -> std::shared_ptr<void> {
        return std::make_shared<Glimpse>(Glimpse{std::move(bytes)});
    },
    [](const std::string& file, std::string& out, std::string* error) {
        std::string whole;
        // A failed read passes its message on through error and leaves out untouched.
        if (!engine::AssetFile::Read(file, whole, error)) return false;
        // A file shorter than four bytes is given whole, since substr stops at the end.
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

    // With inline reads on, a single Pump must complete the request, so the test does not have to
    // wait for another thread. The switch is global and is turned back right after.
    engine::Resources::SetInlineReads(true);
    auto later = engine::Resources::LoadAsync<Glimpse>("things/Later");
    engine::Resources::Pump();
    engine::Resources::SetInlineReads(false);
    // Stops before the asset is used if the load has not finished, and shows the loader's error.
    ASSERT_TRUE(later->isDone()) << later->error();
    ASSERT_NE(later->asset<Glimpse>(), nullptr);
    EXPECT_EQ(later->asset<Glimpse>()->bytes, "ijkl");
    engine::Resources::Unload("things/Now");
    engine::Resources::Unload("things/Later");
}

} // namespace

// Resolve joins roots and paths without building std::filesystem paths; the answers must be the same.
TEST(ResourcePaths, JoinAndExtensionAgreeWithFilesystemPaths) {
    // Seven roots and eighteen paths give 126 pairs, among them empty parts, doubled slashes, dot
    // names and an absolute path.
    const std::vector<std::string> roots = {"", "/a", "/a/", "a//", "rel", ".", "/"};
    const std::vector<std::string> paths = {"",      "x",       "x.json",    "d/x", "d/x.json", "/abs/x.png",
                                            "d.e/x", ".hidden", "d/.hidden", "x.",  "x..y",     "d/",
                                            "d/..",  "d/.",     "..",        ".",   "a//b.c",   "x.tar.gz"};
    for (const auto& root : roots)
        for (const auto& path : paths) {
            // The standard's own join is the reference: an absolute path replaces the root, so
            // "/a" and "/abs/x.png" give "/abs/x.png", while "/a" and an empty path give "/a/".
            // For extensions, ".hidden" has none but "x." does.
            const std::filesystem::path joined = std::filesystem::path(root) / path;
            EXPECT_EQ(engine::Resources::JoinPath(root, path), joined.string()) << root << " + " << path;
            EXPECT_EQ(engine::Resources::HasExtension(joined.string()), joined.has_extension()) << joined;
        }
}

// The desktop reads files with the system's calls; the bytes and the refusals must be SDL's stream's.
TEST(AssetFileRead, GivesWhatSdlsStreamGives) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "lifeline-assetfile-read";
    // Clears what an interrupted earlier run may have left.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    std::string binary;
    // As 7 and 256 share no factor, each run of 256 bytes holds every byte value once, including
    // NUL and both line-end characters, which a text-mode read could alter.
    for (int i = 0; i < 100000; ++i) binary += static_cast<char>((i * 7) % 256);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"empty.json", ""}, {"small.json", "{\"a\": 1}"}, {"binary.bin", binary}};
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything reads it.
    for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
    for (const auto& [name, bytes] : files) {
        std::string got, error;
        EXPECT_TRUE(engine::AssetFile::Read((dir / name).string(), got, &error)) << error;
        EXPECT_EQ(got, bytes) << name;
        EXPECT_TRUE(engine::AssetFile::Exists((dir / name).string())) << name;
    }
    std::string got, error;
    // A folder exists on disk but is neither readable nor counted as existing here.
    EXPECT_FALSE(engine::AssetFile::Read((dir / "folder").string(), got, &error));
    EXPECT_EQ(error, (dir / "folder").string() + ": is a folder");
    EXPECT_FALSE(engine::AssetFile::Exists((dir / "folder").string()));
    const std::string missing = (dir / "missing.json").string();
    // SDL is made to fail on the same path first, because its wording is part of the expected
    // message. The text is copied at once, as a later SDL call could overwrite it.
    EXPECT_EQ(SDL_RWFromFile(missing.c_str(), "rb"), nullptr);
    const std::string sdlSays = SDL_GetError();
    EXPECT_FALSE(engine::AssetFile::Read(missing, got, &error));
    EXPECT_EQ(error, missing + ": cannot open (" + sdlSays + ")");
    EXPECT_FALSE(engine::AssetFile::Exists(missing));
    EXPECT_FALSE(engine::AssetFile::Read("", got, &error));
    // The message starts with the file name, which is empty here, so it begins with the colon.
    EXPECT_EQ(error, ": no file named");
    std::filesystem::remove_all(dir);
}
