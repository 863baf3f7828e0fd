// The project's layer table, masks from names and the collision matrix from data/layers.json.
#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::Layers;

TEST(PhysicsLayers, NamesMapToNumbersAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Barrier"), 10);
    // An unknown name gives -1, not 0, because 0 is a real layer.
    EXPECT_EQ(LayerMask::NameToLayer("No Such Layer"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(11), "Human");
    // One bit per layer number: 1024 for layer 10 plus 16384 for layer 14 makes 17408.
    EXPECT_EQ(static_cast<int>(LayerMask::GetMask({"Barrier", "Block"})), (1 << 10) | (1 << 14));
    // The unknown name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(static_cast<int>(LayerMask::GetMask({"Barrier", "Nonsense"})), 1 << 10);
    EXPECT_EQ(static_cast<int>(LayerMask::GetMask(std::vector<std::string>{})), 0);
    EXPECT_TRUE(LayerMask::GetMask({"Human"}).Contains(11));
    EXPECT_FALSE(LayerMask::GetMask({"Human"}).Contains(12));
    EXPECT_TRUE(LayerMask::Everything().Contains(31));
}

TEST(PhysicsLayers, TheMatrixIsReadAndSymmetric) {
    struct Case {
        const char* a;
        const char* b;
        bool meet;
    } cases[] = {
        {"Human", "Danger", true},    {"Danger", "Human", true},   {"Human", "Human", true},
        {"Danger", "Danger", true},   {"Danger", "Barrier", true}, {"Ground", "Barrier", false},
        {"Nut", "Barrier", false},    {"Rope", "Human", false},    {"UI", "Default", false},
        {"Default", "Default", true},
    };
    // Human and Danger are listed in both orders, which is the check on symmetry. The other pairs
    // are asked in one order.
    for (const auto& c : cases)
        EXPECT_EQ(Layers::LayersCollide(Layers::NameToLayer(c.a), Layers::NameToLayer(c.b)), c.meet)
            << c.a << " / " << c.b;
    EXPECT_EQ(Layers::CollisionMask(Layers::NameToLayer("Nut")), 0u);
    // -1 is what a failed name lookup returns, so such a result can be passed straight in and
    // meets nothing, layer 0 included.
    EXPECT_FALSE(Layers::LayersCollide(-1, 0));
}

} // namespace
} // namespace physicstest
