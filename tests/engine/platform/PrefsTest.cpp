/*
 * Checks that whole numbers and strings set as preferences are kept in a JSON file in the data
 * directory, and what is read when the file, the key or the right kind of value is not there. The
 * fixture gives each test a temporary data directory. Prefs has only static functions and keeps
 * its values in memory, so Reload plays the part of a restart and makes the next read depend on
 * the file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/platform/Prefs.h"
#include "src/support/TempDataDir.h"

namespace {

using engine::Prefs;
using testsupport::ReadText;
using testsupport::WriteText;

class PrefsTest : public ::testing::Test {
protected:
    // Made before the test body runs, so Prefs finds no file there at first.
    testsupport::TempDataDir dir;
};

TEST_F(PrefsTest, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(Prefs::HasKey("Language"));
    EXPECT_EQ(Prefs::GetInt("Language"), 0);
    EXPECT_EQ(Prefs::GetInt("Language", 7), 7);
    EXPECT_EQ(Prefs::GetString("sc_remote_config", "none"), "none");
    // Reading defaults must not create the file.
    EXPECT_FALSE(std::filesystem::exists(dir.File(Prefs::fileName)));
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs::SetInt("Language", 9);
    Prefs::SetString("sc_remote_config", "{\"rate\":3}");
    // There is no call to save: each Set must already have written the file by now.
    Prefs::Reload();
    EXPECT_TRUE(Prefs::HasKey("Language"));
    EXPECT_EQ(Prefs::GetInt("Language", -1), 9);
    EXPECT_EQ(Prefs::GetString("sc_remote_config"), "{\"rate\":3}");

    engine::Json file = engine::Json::parse(ReadText(dir.File(Prefs::fileName)));
    EXPECT_EQ(file["Language"], 9);
    // Text that is itself JSON stays a string in the file and is not nested as an object.
    EXPECT_EQ(file["sc_remote_config"], "{\"rate\":3}");
}

// Neither kind is converted to the other, and the caller's default is used even though the key
// exists.
TEST_F(PrefsTest, AValueOfTheOtherKindReadsAsTheDefault) {
    Prefs::SetString("Language", "French");
    Prefs::SetInt("Count", 3);
    EXPECT_EQ(Prefs::GetInt("Language", -1), -1);
    EXPECT_EQ(Prefs::GetString("Count", "x"), "x");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll) {
    Prefs::SetInt("A", 1);
    Prefs::SetInt("B", 2);
    Prefs::DeleteKey("A");
    // Shows that the removal reached the file and not just the values in memory.
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("A"));
    EXPECT_TRUE(Prefs::HasKey("B"));
    Prefs::DeleteAll();
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("B"));
}

TEST_F(PrefsTest, ADamagedFileStartsEmptyAndIsRewrittenWhole) {
    WriteText(dir.File(Prefs::fileName), "{\"Language\": 3,");
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("Language"));
    Prefs::SetInt("Language", 4);
    EXPECT_EQ(engine::Json::parse(ReadText(dir.File(Prefs::fileName)))["Language"], 4);
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideBeforeTheNewOneIsWritten) {
    // The first text is cut off; the second is valid JSON but an array where an object is needed,
    // and counts as damaged too.
    const std::string damaged[] = {"{\"Language\": 3,", "[\"Language\", 4]"};
    for (const std::string& text : damaged) {
        WriteText(dir.File(Prefs::fileName), text);
        Prefs::Reload();
        EXPECT_FALSE(Prefs::HasKey("Language"));
        // Writing the new file must not destroy the damaged one. The second round finds a
        // ".damaged" file already there and has to take "-2" instead of replacing it.
        Prefs::SetInt("Language", 4);
    }
    EXPECT_EQ(ReadText(dir.File(std::string(Prefs::fileName) + ".damaged")), damaged[0]);
    EXPECT_EQ(ReadText(dir.File(std::string(Prefs::fileName) + ".damaged-2")), damaged[1]);
    EXPECT_EQ(engine::Json::parse(ReadText(dir.File(Prefs::fileName)))["Language"], 4);
}

TEST_F(PrefsTest, EachDataDirectoryHasItsOwnPreferences) {
    Prefs::SetInt("Language", 1);
    {
        // Becomes the current data directory as soon as it is made, and Prefs must notice without
        // a Reload.
        testsupport::TempDataDir other;
        EXPECT_FALSE(Prefs::HasKey("Language"));
        Prefs::SetInt("Language", 2);
    }
    // Points back to the first directory by hand; its value must be 1, not the 2 set in the other.
    engine::Paths::SetDataDir(dir.path());
    EXPECT_EQ(Prefs::GetInt("Language"), 1);
}

TEST_F(PrefsTest, WritesLeaveNoTemporaryFiles) {
    for (int i = 0; i < 20; ++i) Prefs::SetInt("N", i);
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
    // Just the preferences file itself.
    EXPECT_EQ(n, 1u);
}

} // namespace
