// Crafted numbers and nesting in authored files: each refused with the file, the JSON path and the
// reason, never converted into nonsense or a crash.
#include <gtest/gtest.h>

#include <string>

#include "Fixtures.h"
#include "engine/core/Json.h"
#include "src/support/TempDataDir.h"

using namespace coretest;

namespace {

// where and reason are looked for separately in the message, so their order and the words between
// them are free.
struct Crafted {
    const char* name;
    std::string node;   // one object node
    const char* where;  // the JSON path in the message
    const char* reason; // a part of the reason
};

// DataTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CraftedField : public DataTest, public ::testing::WithParamInterface<Crafted> {};

TEST_P(CraftedField, IsRefusedWithItsPathAndReason) {
    const Crafted& c = GetParam();
    std::string why;
    // The text has to parse, which proves that the refusal below comes from converting the value
    // to its field and not from the JSON parser.
    std::optional<engine::Json> node = engine::ParseJson(c.node, &why);
    ASSERT_TRUE(node) << why;
    std::string error;
    EXPECT_FALSE(engine::Prefab::FromJson(*node, "prefabs/Crafted.json", &error));
    EXPECT_NE(error.find("prefabs/Crafted.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
}

// Left open on purpose: each case appends one field and closes the component, the list and the
// object with }]}.
const char* const holder = R"({"name": "H", "components": [{"type": "Holder", )";

// The values sit just past a limit or far beyond it. 4294967296 is 2^32 and would become 0 if cut
// to 32 bits, -2147483649 is one below the smallest int, and 18446744073709551615 would turn into
// -1. Mode has only the values 0 and 3, so 7 names no member. 1e39 fits a double but not a float,
// whose largest value is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CraftedField,
    ::testing::Values(
        Crafted{"IntBeyondInt", std::string(holder) + R"("count": 4294967296}]})", "count", "out of range"},
        Crafted{"IntBelowInt", std::string(holder) + R"("count": -2147483649}]})", "count", "out of range"},
        Crafted{"IntFromHugeFloat", std::string(holder) + R"("count": 1e30}]})", "count", "out of range"},
        Crafted{"IntFromUnsigned", std::string(holder) + R"("count": 18446744073709551615}]})", "count",
                "out of range"},
        Crafted{"FloatBeyondFloat", std::string(holder) + R"("speed": 1e300}]})", "speed",
                "out of range for a float"},
        Crafted{"EnumNumberOfNoMember", std::string(holder) + R"("mode": 7}]})", "mode", "no member"},
        Crafted{"VectorBeyondFloat", std::string(holder) + R"("point": [1, -3e38, 0]}]})", "point",
                "a vector"},
        Crafted{"VectorPartBeyondFloat", std::string(holder) + R"("point": [1, -3e39]}]})", "point",
                "out of range for a float"},
        Crafted{"ColourBeyondFloat", std::string(holder) + R"("tint": [1, 1, 1e40]}]})", "tint",
                "out of range"},
        Crafted{"PositionBeyondFloat", R"({"name": "P", "position": [1e39, 0]})", "position",
                "out of range for a float"},
        Crafted{"RotationBeyondFloat", R"({"name": "P", "rotation": -1e39})", "rotation",
                "out of range for a float"},
        Crafted{"ScaleBeyondFloat", R"({"name": "P", "scale": 1e39})", "scale", "out of range for a float"},
        Crafted{"LayerBeyondInt", R"({"name": "P", "layer": 1e12})", "layer", "out of range"}),
    [](const ::testing::TestParamInfo<Crafted>& info) { return std::string(info.param.name); });

// Unlike the field cases, these texts are refused by ParseJson itself, as 2e400 does not even fit
// a double.
TEST(OutsideJson, NumbersBeyondADoubleAndDeepNestingAreRefusedWithTheirPlace) {
    std::string why;
    EXPECT_FALSE(engine::ParseJson(R"({"a": [1, 2e400]})", &why));
    EXPECT_NE(why.find("number overflow"), std::string::npos) << why;
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_FALSE(engine::ParseJson(deep, &why));
    // Byte offsets count from 0: the 128 permitted brackets fill bytes 0 to 127, so the first one
    // too many is at byte 128.
    EXPECT_NE(why.find("nested deeper than 128 levels (at byte 128)"), std::string::npos) << why;
    // Nesting of exactly the limit must still be accepted, which checks the boundary from the
    // other side.
    const std::string fine = std::string(engine::maxJsonDepth, '[') + std::string(engine::maxJsonDepth, ']');
    EXPECT_TRUE(engine::ParseJson(fine, &why)) << why;
    // The last argument lowers the limit to 2. The real nesting is one object, so counting the six
    // brackets in the string would break the limit, as would taking the escaped quote for the end
    // of the string.
    EXPECT_TRUE(engine::ParseJson(R"({"a": "[[[[[[ not nesting \" ]"})", &why, 2)) << "brackets in strings";
}

// Each round opens an object and an array, so the file nests about 20000 levels, far over the
// limit. This takes the path through Resources, where the error must also name the file.
TEST_F(DataTest, ALevelNestedTenThousandDeepIsRefusedNotRecursedInto) {
    testsupport::TempDataDir dir;
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += R"({"name": "N", "children": [)";
    deep += "{}";
    for (int i = 0; i < 10000; ++i) deep += "]}";
    testsupport::WriteText(dir.File("Game/Deep.json"), deep);
    auto roots = engine::Resources::Roots();
    engine::Resources::SetRoots({dir.path()});
    std::string error;
    EXPECT_FALSE(engine::Resources::Load<engine::Prefab>("Game/Deep", &error));
    // Put back before the body ends, because dir goes out of scope there, ahead of the fixture's
    // TearDown. The EXPECT above does not return on failure, so this line is still reached.
    engine::Resources::SetRoots(roots);
    EXPECT_NE(error.find("Game/Deep.json: broken JSON: nested deeper than 128 levels"), std::string::npos)
        << error;
}

} // namespace
