// A language file nested far deeper than any real one loads without exhausting the stack.
#include <gtest/gtest.h>

#include <string>

#include "localization/LocalizationManager.h"
#include "src/localization/LocalizationTestSupport.h"

namespace {

class DeepLanguageFile : public loctest::LocalizationTest {};

TEST_F(DeepLanguageFile, AnEntryNestedAMillionDeepReadsItsWholeText) {
    std::string xml = "<Localize><Level>";
    const int depth = 1000000;
    for (int i = 0; i < depth; ++i) xml += "<b>";
    xml += "deep";
    for (int i = 0; i < depth; ++i) xml += "</b>";
    xml += "er</Level><Next>Next</Next></Localize>";
    UseResources({{"English", xml}});
    LocalizationManager* manager = MakeManager();
    EXPECT_TRUE(manager->GetIsReady());
    EXPECT_EQ(manager->GetLocalizedValue("Level"), "deeper");
    EXPECT_EQ(manager->GetLocalizedValue("Next"), "Next");
}

} // namespace
