#include "engine/ui/Bidi.h"

#include <algorithm>

namespace engine::ui::bidi {

bool IsRtlLetter(char32_t c) {
    Type t = TypeOf(c);
    return t == Type::R || t == Type::AL;
}

Type TypeOf(char32_t c) {
    if (c >= '0' && c <= '9') return Type::EN;
    if (c == ' ' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A) || c == 0x0C) return Type::WS;
    if (c == '\t' || c == 0x1F || c == 0x0B) return Type::S;
    if (c == '\n' || c == '\r' || c == 0x1C || c == 0x1D || c == 0x1E || c == 0x85 || c == 0x2029)
        return Type::B;
    if (c == '+' || c == '-' || c == 0x2212) return Type::ES;
    if (c == '#' || c == '$' || c == '%' || c == 0xB0 || c == 0xA2 || c == 0xA3 || c == 0xA5 || c == 0x20AC ||
        c == 0x066A || (c >= 0x20A0 && c <= 0x20CF))
        return Type::ET;
    if (c == ',' || c == '.' || c == ':' || c == '/' || c == 0xA0 || c == 0x060C || c == 0x202F)
        return Type::CS;
    if (c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF || c == 0xAD) return Type::BN;
    if (c == 0x200E) return Type::L;
    if (c == 0x200F) return Type::R;
    if (c == 0x061C) return Type::AL;
    if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Type::L : Type::ON;
    if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
        (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F))
        return Type::NSM;
    // Hebrew.
    if (c >= 0x0591 && c <= 0x05C7 && c != 0x05BE && c != 0x05C0 && c != 0x05C3 && c != 0x05C6)
        return Type::NSM;
    if (c >= 0x0590 && c <= 0x05FF) return Type::R;
    if (c >= 0xFB1D && c <= 0xFB4F) return Type::R;
    // Arabic, its supplements and presentation forms.
    if (c >= 0x0600 && c <= 0x0605) return Type::AN;
    if (c >= 0x0660 && c <= 0x0669) return Type::AN;
    if (c == 0x066B || c == 0x066C || c == 0x06DD || c == 0x08E2) return Type::AN;
    if (c >= 0x06F0 && c <= 0x06F9) return Type::EN;
    if ((c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
        (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
        (c >= 0x06EA && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF && c != 0x08E2))
        return Type::NSM;
    if ((c >= 0x0600 && c <= 0x07BF) || (c >= 0x0860 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFE))
        return Type::AL;
    // Syriac, Thaana, N'Ko and other right-to-left blocks.
    if (c >= 0x07C0 && c <= 0x085F) return Type::R;
    if (c >= 0x10800 && c <= 0x10FFF) return Type::R;
    if (c >= 0x1E800 && c <= 0x1EFFF) return Type::R;
    // General punctuation and symbols read as neutrals.
    if ((c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E) || (c >= 0x2190 && c <= 0x2BFF) ||
        (c >= 0x3001 && c <= 0x3003) || (c >= 0x3008 && c <= 0x3011) || (c >= 0xFE30 && c <= 0xFE4F) ||
        c == 0xA1 || c == 0xA7 || c == 0xAB || c == 0xBB || c == 0xBF || c == 0xD7 || c == 0xF7)
        return Type::ON;
    if (c >= 0xFF10 && c <= 0xFF19) return Type::EN;
    return Type::L;
}

int BaseLevel(std::u32string_view text, int fallback) {
    for (char32_t c : text) {
        Type t = TypeOf(c);
        if (t == Type::L) return 0;
        if (t == Type::R || t == Type::AL) return 1;
    }
    return fallback;
}

namespace {

bool IsNeutral(Type t) { return t == Type::B || t == Type::S || t == Type::WS || t == Type::ON; }

// Strong direction as the neutral rules see it: numbers count as right-to-left.
Type StrongOf(Type t) { return (t == Type::EN || t == Type::AN || t == Type::R) ? Type::R : t; }

} // namespace

std::vector<uint8_t> ResolveLevels(std::u32string_view text, int baseLevel) {
    const int n = static_cast<int>(text.size());
    std::vector<Type> t(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) t[i] = TypeOf(text[static_cast<size_t>(i)]);
    const Type sos = (baseLevel & 1) ? Type::R : Type::L;

    // Boundary neutrals are invisible to the rules: they take their neighbour's type at the end.
    // W1: marks take the type of what they mark.
    for (int i = 0; i < n; ++i)
        if (t[i] == Type::NSM) t[i] = i == 0 ? sos : (t[i - 1] == Type::BN && i > 1 ? t[i - 2] : t[i - 1]);
    // W2: European digits after Arabic letters are Arabic numbers.  W3: Arabic letters are R.
    Type lastStrong = sos;
    for (int i = 0; i < n; ++i) {
        if (t[i] == Type::L || t[i] == Type::R || t[i] == Type::AL) lastStrong = t[i];
        if (t[i] == Type::EN && lastStrong == Type::AL) t[i] = Type::AN;
    }
    for (int i = 0; i < n; ++i)
        if (t[i] == Type::AL) t[i] = Type::R;
    // W4: one separator between two numbers of a kind joins them.
    for (int i = 1; i + 1 < n; ++i) {
        if (t[i] == Type::ES && t[i - 1] == Type::EN && t[i + 1] == Type::EN)
            t[i] = Type::EN;
        else if (t[i] == Type::CS && t[i - 1] == Type::EN && t[i + 1] == Type::EN)
            t[i] = Type::EN;
        else if (t[i] == Type::CS && t[i - 1] == Type::AN && t[i + 1] == Type::AN)
            t[i] = Type::AN;
    }
    // W5: terminators next to European numbers belong to them.
    for (int i = 0; i < n; ++i) {
        if (t[i] != Type::ET) continue;
        int j = i;
        while (j < n && (t[j] == Type::ET || t[j] == Type::BN)) ++j;
        bool touches = (i > 0 && t[i - 1] == Type::EN) || (j < n && t[j] == Type::EN);
        if (touches)
            for (int k = i; k < j; ++k) t[k] = Type::EN;
        i = j - 1;
    }
    // W6: what is left of separators and terminators is neutral.
    for (int i = 0; i < n; ++i)
        if (t[i] == Type::ES || t[i] == Type::ET || t[i] == Type::CS) t[i] = Type::ON;
    // W7: European numbers in left-to-right context are L.
    lastStrong = sos;
    for (int i = 0; i < n; ++i) {
        if (t[i] == Type::L || t[i] == Type::R) lastStrong = t[i];
        if (t[i] == Type::EN && lastStrong == Type::L) t[i] = Type::L;
    }
    // N1, N2: neutrals between two strong types of one direction take it; others the embedding's.
    for (int i = 0; i < n; ++i) {
        if (!IsNeutral(t[i]) && t[i] != Type::BN) continue;
        int j = i;
        while (j < n && (IsNeutral(t[j]) || t[j] == Type::BN)) ++j;
        Type before = i == 0 ? sos : StrongOf(t[i - 1]);
        Type after = j == n ? sos : StrongOf(t[j]);
        Type resolved = before == after ? before : sos;
        for (int k = i; k < j; ++k) t[k] = resolved;
        i = j - 1;
    }
    // I1, I2: levels from the resolved types.
    std::vector<uint8_t> levels(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int level = baseLevel;
        if ((baseLevel & 1) == 0) {
            if (t[i] == Type::R)
                level += 1;
            else if (t[i] == Type::AN || t[i] == Type::EN)
                level += 2;
        } else if (t[i] == Type::L || t[i] == Type::EN || t[i] == Type::AN) {
            level += 1;
        }
        levels[i] = static_cast<uint8_t>(level);
    }
    // L1: whitespace at the end of the paragraph goes back to the paragraph level.
    for (int i = n - 1; i >= 0; --i) {
        Type o = TypeOf(text[static_cast<size_t>(i)]);
        if (o != Type::WS && o != Type::S && o != Type::BN && o != Type::B) break;
        levels[i] = static_cast<uint8_t>(baseLevel);
    }
    return levels;
}

std::vector<int> VisualOrder(const std::vector<int>& runLevels) {
    std::vector<int> order(runLevels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (runLevels.empty()) return order;
    int highest = *std::max_element(runLevels.begin(), runLevels.end());
    int lowestOdd = 255;
    for (int l : runLevels)
        if (l & 1) lowestOdd = std::min(lowestOdd, l);
    // L2: from the highest level down to the lowest odd one, reverse every stretch at that level or above.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < order.size();) {
            if (runLevels[static_cast<size_t>(order[i])] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && runLevels[static_cast<size_t>(order[j])] >= level) ++j;
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return order;
}

std::vector<Run> VisualRuns(std::u32string_view text, int baseLevel) {
    std::vector<uint8_t> levels = ResolveLevels(text, baseLevel);
    std::vector<Run> logical;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        if (logical.empty() || logical.back().level != levels[i]) logical.push_back({i, i, levels[i]});
        logical.back().end = i + 1;
    }
    std::vector<int> levelsOfRuns;
    for (const Run& r : logical) levelsOfRuns.push_back(r.level);
    std::vector<Run> out;
    for (int i : VisualOrder(levelsOfRuns)) out.push_back(logical[static_cast<size_t>(i)]);
    return out;
}

} // namespace engine::ui::bidi
