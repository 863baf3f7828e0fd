/*
 * Checks the case conversions on UTF-8 text in the scripts the game shows, including characters
 * that have no case and bytes that are not valid text. The Turkish rules are switched on by a flag
 * on each call.
 */
#include <gtest/gtest.h>

#include "localization/TextCase.h"

namespace {

TEST(TextCaseTest, TitleCaseByTheEnglishRules) {
    // A word wholly in upper case is kept, as in "WORLD", but "wORLD" becomes "World". An
    // apostrophe does not start a new word while a hyphen or a digit does, hence "Don't" but
    // "Next-Level" and "3Rd". Spaces are kept as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"hello WORLD", "Hello WORLD"},       {"hELLO wORLD", "Hello World"},
        {"don't stop", "Don't Stop"},         {"next-level 3rd", "Next-Level 3Rd"},
        {"ÉCOLE élève", "ÉCOLE Élève"},       {"", ""},
        {"  two  spaces ", "  Two  Spaces "}, {"глава первая", "Глава Первая"},
        {"màn tiếp theo", "Màn Tiếp Theo"},   {"关卡 1", "关卡 1"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(TextCase::ToTitleCase(in), out) << in;
}

TEST(TextCaseTest, UpperAndLowerAcrossTheGamesScripts) {
    const std::pair<const char*, const char*> cases[] = {
        {"Chapitre", "CHAPITRE"},       {"Capítulo", "CAPÍTULO"},     {"Straße", "STRAßE"},
        {"Глава ёлка", "ГЛАВА ЁЛКА"},   {"Chương màn", "CHƯƠNG MÀN"}, {"Đồng ý", "ĐỒNG Ý"},
        {"Bölüm ığdır", "BÖLÜM IĞDIR"}, {"ÿ ş ž", "Ÿ Ş Ž"},           {"αβγ ς", "ΑΒΓ Σ"},
        {"المستوى 1", "المستوى 1"},     {"レベル", "レベル"},         {"레벨", "레벨"},
    };
    for (auto [lower, upper] : cases) EXPECT_EQ(TextCase::ToUpper(lower), upper) << lower;
    EXPECT_EQ(TextCase::ToLower("CHƯƠNG ĐỒNG Ý"), "chương đồng ý");
    EXPECT_EQ(TextCase::ToLower("ГЛАВА"), "глава");
}

TEST(TextCaseTest, TurkishDottedAndDotlessI) {
    EXPECT_EQ(TextCase::ToUpper("Seviye ılık", true), "SEVİYE ILIK");
    EXPECT_EQ(TextCase::ToUpper("Seviye", false), "SEVIYE");
    EXPECT_EQ(TextCase::ToLower("İPİ IŞIK", true), "ipi ışık");
    EXPECT_EQ(TextCase::FirstToUpper("ipi", true), "İpi");
}

TEST(TextCaseTest, MalformedBytesPassThroughUnharmed) {
    // 0xFF never occurs in UTF-8, and the final 0xC3 lacks its second byte. The literals are split
    // because "\xFFc" would be read as one long escape.
    const std::string broken = std::string("ab\xFF") + "c\xC3";
    EXPECT_EQ(TextCase::ToUpper(broken), std::string("AB\xFF") + "C\xC3");
}

} // namespace
