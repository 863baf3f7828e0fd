/*
 * Loads the Languages scene in a harness and checks the alignment of each text that carries a
 * language: right for Arabic, left for the others.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Harness.h"
#include "engine/ui/Text.h"
#include "src/support/TempDataDir.h"

namespace {

TEST(LanguageSheetAlignment, TheArabicRowStartsAtTheRightEdgeAndTheOthersAtTheLeft) {
    testsupport::TempDataDir dir;
    engine::Harness harness(540, 960, false);
    ASSERT_TRUE(harness.ok()) << harness.error();
    std::string error;
    ASSERT_TRUE(harness.LoadScene("Languages", &error)) << error;
    harness.Step(3);
    int arabic = 0, others = 0;
    for (auto* text : harness.world().FindObjectsOfType<engine::ui::Text>()) {
        // Texts without a language are not rows of the list and count for neither side.
        if (text->language().empty()) continue;
        if (text->language().rfind("ar", 0) == 0) {
            ++arabic;
            EXPECT_EQ(text->alignment(), engine::ui::TextAnchor::MiddleRight);
        } else {
            ++others;
            EXPECT_EQ(text->alignment(), engine::ui::TextAnchor::MiddleLeft) << text->language();
        }
    }
    // Without the two counts the test would pass on a scene where the loop found nothing.
    EXPECT_EQ(arabic, 1);
    EXPECT_EQ(others, 13);
}

} // namespace
