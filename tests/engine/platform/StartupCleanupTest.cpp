/*
 * Checks that starting the engine deletes old temporary files of unfinished saves from the data
 * directory and keeps the real save.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/platform/Harness.h"
#include "src/support/TempDataDir.h"

namespace {

using testsupport::WriteText;

TEST(StartupCleanup, TemporariesOfInterruptedSavesAreGoneAfterStart) {
    testsupport::TempDataDir dir;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
    for (const char* stale : {".GameData.json.tmp-k9XzQ1", ".prefs.json.tmp-000000"}) {
        WriteText(dir.File(stale), "{\"half");
        // Has to follow the write, which sets the time to now.
        std::filesystem::last_write_time(dir.File(stale), old);
    }
    WriteText(dir.File("GameData.json"), "{}");
    // The clean-up belongs to the start, so the files must exist before this line and no Step is
    // needed.
    engine::Harness harness(90, 160, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    EXPECT_FALSE(std::filesystem::exists(dir.File(".GameData.json.tmp-k9XzQ1")));
    EXPECT_FALSE(std::filesystem::exists(dir.File(".prefs.json.tmp-000000")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("GameData.json")));
}

} // namespace
