#pragma once
// Right-to-left text: the bidirectional levels of a paragraph and the visual order of its runs,
// following the implicit rules of the Unicode algorithm (no explicit embedding controls).
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui::bidi {

/// Bidirectional character types.
enum class Type : uint8_t { L, R, AL, EN, ES, ET, AN, CS, NSM, BN, B, S, WS, ON };

Type TypeOf(char32_t cp);
/// True for letters of right-to-left scripts (Arabic, Hebrew and their relatives).
bool IsRtlLetter(char32_t cp);
/// 1 when the first strong character is right-to-left, 0 when left-to-right; fallback when none.
int BaseLevel(std::u32string_view text, int fallback = 0);
/// The embedding level of every character: even reads left to right, odd right to left.
std::vector<uint8_t> ResolveLevels(std::u32string_view text, int baseLevel);
/// Visual order, left to right, of runs given in logical order by their levels.
std::vector<int> VisualOrder(const std::vector<int>& runLevels);

/// A stretch of characters of one level, as indexes into the paragraph.
struct Run {
    int start = 0, end = 0;
    int level = 0;
    bool rtl() const { return level & 1; }
};
/// The paragraph's runs of equal level in the order they are shown, left to right.
std::vector<Run> VisualRuns(std::u32string_view text, int baseLevel);

} // namespace engine::ui::bidi
