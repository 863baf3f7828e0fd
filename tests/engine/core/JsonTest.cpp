// ParseJson builds its trees itself for speed; every tree and every refusal must stay exactly what the
// JSON library gives for the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Json.h"

namespace {

// Equal with the same kinds of numbers all the way down, and the same key order.
::testing::AssertionResult Same(const engine::Json& a, const engine::Json& b, const std::string& at = "$") {
    // The library has separate types for signed, unsigned and floating numbers, and its == treats
    // 1 and 1.0 as equal. Comparing types first makes such a pair a failure, and the checks below
    // can then rely on both sides being of one kind.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " vs " << b.type_name();
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        // Walks both objects side by side. The sizes are already equal, so j cannot pass b's end
        // while i is still inside a, and comparing keys position by position makes the key order
        // count.
        auto i = a.begin();
        auto j = b.begin();
        for (; i != a.end(); ++i, ++j) {
            if (i.key() != j.key())
                return ::testing::AssertionFailure() << at << ": key " << i.key() << " vs " << j.key();
            // The path grows with the recursion, so a mismatch in the second element of {"a": [1,
            // 2]} is reported at "$.a[1]". The first failure returns at once and later members are
            // not looked at.
            if (auto r = Same(i.value(), j.value(), at + "." + i.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        // Elements are compared by index, which the size check above keeps in range for b as well.
        for (size_t k = 0; k < a.size(); ++k)
            if (auto r = Same(a[k], b[k], at + "[" + std::to_string(k) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // 0.0 == -0.0 holds for doubles, so the comparison below would let a lost minus sign through.
    // Only the sign bit tells the two apart; b is a float here too, because the types matched.
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
        return ::testing::AssertionFailure() << at << ": signs differ";
    if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    return ::testing::AssertionSuccess();
}

// What the library says about the text: its tree, or its message without the "[json.exception...] ".
struct Reference {
    // Set when the library accepted the text; otherwise it stays empty and error holds the
    // message.
    std::optional<engine::Json> tree;
    std::string error;
};

Reference LibraryParse(const std::string& text) {
    Reference r;
    try {
        // Syntax errors and numbers too large for a double are thrown as different exception
        // classes, so the catch takes their common base.
        r.tree = engine::Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string what = e.what();
        // Cuts after the first "] ", which closes the library's prefix:
        // "[json.exception.parse_error.101] parse error at ..." becomes "parse error at ...".
        r.error = what.substr(what.find("] ") + 2);
    }
    return r;
}

::testing::AssertionResult SameAsLibrary(const std::string& text) {
    const Reference want = LibraryParse(text);
    std::string error;
    const std::optional<engine::Json> got = engine::ParseJson(text, &error);
    // Disagreement over accepting comes first, reported with the message of the side that refused.
    // Past this point either both have a tree or neither has, so the dereferences in the last line
    // are valid.
    if (want.tree.has_value() != got.has_value())
        return ::testing::AssertionFailure()
               << "library " << (want.tree ? "accepts" : "refuses: " + want.error) << ", ParseJson "
               << (got ? "accepts" : "refuses: " + error);
    if (!got) {
        // Messages must match to the character, including any position they quote, so a refusal
        // for another reason or at another place fails as well.
        if (error != want.error) return ::testing::AssertionFailure() << error << " vs " << want.error;
        return ::testing::AssertionSuccess();
    }
    return Same(*got, *want.tree);
}

// One named case. The text is a std::string so that it can hold a NUL byte, and the name becomes
// part of the test's name, so it must be unique within its suite and made of letters and digits.
struct Text {
    const char* name;
    std::string text;
};

class JsonText : public ::testing::TestWithParam<Text> {};

TEST_P(JsonText, GivesTheLibrarysTreeOrError) {
    EXPECT_TRUE(SameAsLibrary(GetParam().text)) << GetParam().text;
}

// The cases carry no expected tree, since the library supplies it at run time. Several sit on an
// edge: 18446744073709551615 is the largest unsigned 64-bit value and the next list starts one
// above it, -1e-400 underflows to a negative zero that only the sign check in Same can see, and
// the two large objects have 27 members each, one with "k3" repeated and one without repeats.
// DeepestAccepted nests exactly maxJsonDepth arrays, the last depth that passes.
INSTANTIATE_TEST_SUITE_P(
    Valid, JsonText,
    ::testing::Values(
        Text{"Scalars", R"([true, false, null, "s", 0, 1, -1])"},
        Text{"Whitespace", " \t\r\n{ \"a\" :\t[ 1 ,2 ] , \"b\":{ } }\n "},
        Text{"EmptyContainers", R"([[], {}, [{}], {"a": []}])"},
        Text{"KeyOrderKept", R"({"z": 1, "a": 2, "m": {"y": 1, "b": 2}})"},
        Text{"DuplicateKeysSmall", R"({"a": 1, "b": 2, "a": 3})"},
        Text{"DuplicateKeysNested", R"({"a": {"x": 1}, "a": [2], "c": {"k": 1, "k": {"n": null}}})"},
        Text{"DuplicateKeysLarge",
             R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,
                 "k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k17":17,"k18":18,"k19":19,"k20":20,"k21":21,
                 "k22":22,"k23":23,"k24":24,"k25":25,"k3":"again"})"},
        Text{"ManyDistinctKeys",
             R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,
                 "k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k17":17,"k18":18,"k19":19,"k20":20,"k21":21,
                 "k22":22,"k23":23,"k24":24,"k25":25,"k26":26})"},
        Text{"EscapesSimple", R"(["\"\\\/\b\f\n\r\t"])"},
        Text{"UnicodeEscapes", R"(["\u0041\u00e9\u4e2D\u0000x", "\ud83d\ude00", "\uFFFF"])"},
        Text{"RawUtf8", "[\"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80 \xED\x9F\xBF \xF4\x8F\xBF\xBF\"]"},
        Text{"ByteOrderMark", "\xEF\xBB\xBF{\"a\": 1}"},
        Text{"Integers", R"([0, -0, 7, 2147483648, -2147483649, 9223372036854775807, -9223372036854775808,
                             18446744073709551615])"},
        Text{"IntegersBeyond64Bits",
             R"([18446744073709551616, -9223372036854775809, 123456789012345678901234])"},
        Text{
            "Floats",
            R"([0.0, -0.0, 1.5, -2.25e3, 1E2, 1e-2, 1e+2, 0.1, 3.4028234663852886e38, 5e-324, 2.2250738585072011e-308, 1e-400, -1e-400, 4.9e-324, 2.4703282292062328e-324,
                           0.30000000000000004, 123456789012345678901234567890.5])"},
        Text{"LongNumberToken", "[" + std::string(100, '1') + ".5]"},
        Text{"DeepestAccepted",
             std::string(engine::maxJsonDepth, '[') + std::string(engine::maxJsonDepth, ']')}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the library's message is the expected result. 2e400 and -1e309 are well formed but lie
// outside a double's range of about 1.8e308. NulByte passes its length of 4 because a plain C
// string would end after "[1".
INSTANTIATE_TEST_SUITE_P(
    Broken, JsonText,
    ::testing::Values(
        Text{"Empty", ""}, Text{"OnlySpace", "  \n"}, Text{"TrailingComma", R"([1, 2,])"},
        Text{"TrailingCommaObject", R"({"a": 1,})"}, Text{"MissingColon", R"({"a" 1})"},
        Text{"UnquotedKey", R"({a: 1})"}, Text{"SecondValue", R"({} [])"}, Text{"Unclosed", R"({"a": [1, 2)"},
        Text{"UnclosedString", R"(["abc)"}, Text{"ControlInString", "[\"a\tb\"]"},
        Text{"BadEscape", R"(["\x"])"}, Text{"ShortUnicodeEscape", R"(["\u12"])"},
        Text{"LoneHighSurrogate", R"(["\ud83d"])"}, Text{"HighSurrogateThenLetter", R"(["\ud83dx"])"},
        Text{"LoneLowSurrogate", R"(["\ude00"])"}, Text{"SurrogateThenNonLow", R"(["\ud83d\u0041"])"},
        Text{"OverlongUtf8", "[\"\xC0\xAF\"]"}, Text{"SurrogateInUtf8", "[\"\xED\xA0\x80\"]"},
        Text{"Utf8BeyondUnicode", "[\"\xF4\x90\x80\x80\"]"}, Text{"CutUtf8", "[\"\xE4\xB8\"]"},
        Text{"StrayByte", "[\"\x80\"]"}, Text{"HalfByteOrderMark", "\xEF\xBB{}"}, Text{"LeadingZero", "[01]"},
        Text{"LonePoint", "[1.]"}, Text{"PointFirst", "[.5]"}, Text{"BareExponent", "[1e]"},
        Text{"PlusSign", "[+1]"}, Text{"MinusAlone", "[-]"}, Text{"DoubleOverflow", R"({"a": [1, 2e400]})"},
        Text{"NegativeOverflow", "[-1e309]"}, Text{"BadLiteral", "[tru]"}, Text{"LiteralCase", "[True]"},
        Text{"NaN", "[NaN]"}, Text{"Comment", "[1 /* no */]"}, Text{"NulByte", std::string("[1\0]", 4)},
        Text{"DuplicateKeyThenBroken", R"({"a": 1, "a": 2, })"}),
    [](const auto& info) { return std::string(info.param.name); });

// The depth limit is ParseJson's own, so these cases spell out the expected message instead of
// asking the library. The byte counts from 0 and names the bracket that goes one level too deep:
// with 129 opening brackets in a row, that is the one at byte 128.
TEST(JsonDepth, NestingPastTheLimitIsRefusedBeforeParsing) {
    std::string why;
    const std::string deep =
        std::string(engine::maxJsonDepth + 1, '[') + std::string(engine::maxJsonDepth + 1, ']');
    EXPECT_FALSE(engine::ParseJson(deep, &why));
    EXPECT_EQ(why, "nested deeper than 128 levels (at byte 128)");
    // Each level adds the five characters {"a": to the text, so the 129th brace stands at byte 128
    // * 5 = 640.
    const std::string objects = [] {
        std::string s;
        for (int i = 0; i < 129; ++i) s += R"({"a":)";
        return s + "1" + std::string(129, '}');
    }();
    EXPECT_FALSE(engine::ParseJson(objects, &why));
    EXPECT_EQ(why, "nested deeper than 128 levels (at byte 640)");
    // Object, array and object make three levels, which is exactly the limit given and still
    // allowed. In the next text the inner array is the fourth, at byte 13.
    EXPECT_TRUE(engine::ParseJson(R"({"a": [{}]})", &why, 3)) << why;
    EXPECT_FALSE(engine::ParseJson(R"({"a": [{"b": []}]})", &why, 3));
    EXPECT_EQ(why, "nested deeper than 3 levels (at byte 13)");
    // This text is also cut off inside a string, yet the answer is the depth message for the
    // fourth bracket at byte 12.
    EXPECT_FALSE(engine::ParseJson(R"([1, [2, [3, [4 "broken)", &why, 3));
    EXPECT_EQ(why, "nested deeper than 3 levels (at byte 12)");
}

// Every data file the game ships and the tests use, read both ways.
TEST(JsonFiles, EveryShippedFileGivesTheLibrarysTree) {
    // Counts the files compared. A folder that does not exist is skipped silently below, so
    // without the final check a wrong path would let the test pass having read nothing.
    int files = 0;
    for (const char* root : {LIFELINE_ASSET_DIR, LIFELINE_GENERATED_DIR, LIFELINE_TEST_DATA}) {
        if (!std::filesystem::is_directory(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            // Binary mode keeps the bytes as stored; translated line ends would shift the
            // positions quoted in messages.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            // A file that both parsers refuse with the same message passes too, so deliberately
            // broken test data may stay in these folders.
            EXPECT_TRUE(SameAsLibrary(bytes.str())) << entry.path();
            ++files;
        }
    }
    EXPECT_GT(files, 100);
}

} // namespace
