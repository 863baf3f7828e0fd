/*
 * Checks how a canvas picks its scaling entry from the screen's width-to-height ratio. The static
 * choice is tested alone with fixed tables; then a live canvas is activated and resized to show
 * when it chooses again and that the chosen match value reaches the scaler and the layout.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tool/resolution/FixResolutionCanvas.h"

namespace {

using KTool::FixResolution::FixResolutionCanvas;
using KTool::FixResolution::ResolutionFactor;

// Each entry holds a name, a ratio and a match value. Ratios 0.5 and 0.75 are exact in binary, so
// 0.625 is a true tie at 0.125 from both.
const std::vector<ResolutionFactor> twoRatios = {{"tall", 0.5f, 0.0f}, {"tablet", 0.75f, 1.0f}};

TEST(FixResolutionCanvas, ChoosesTheNearerRatioAndTheLaterOnATie) {
    struct Case {
        const char* what;
        float ratio;
        int index;
    };
    for (const Case& c : {Case{"nearer the first", 0.6f, 0}, Case{"nearer the second", 0.7f, 1},
                          Case{"half way takes the later", 0.625f, 1}, Case{"exactly the first", 0.5f, 0},
                          Case{"exactly the second", 0.75f, 1}, Case{"narrower than all", 0.3f, 0},
                          Case{"wider than all", 1.6f, 1}}) {
        EXPECT_EQ(FixResolutionCanvas::ChooseFactor(twoRatios, c.ratio), c.index) << c.what;
    }
    // An empty table gives -1, so a caller must check the index before using it.
    EXPECT_EQ(FixResolutionCanvas::ChooseFactor({}, 0.6f), -1);
    std::vector<ResolutionFactor> three = {{"a", 0.4615f, 1}, {"b", 0.5625f, 0.5f}, {"c", 0.75f, 0}};
    EXPECT_EQ(FixResolutionCanvas::ChooseFactor(three, 0.55f), 1);
    EXPECT_EQ(FixResolutionCanvas::ChooseFactor(three, 0.48f), 0);
}

TEST(FixResolutionCanvas, ResizingTheScreenChoosesAgainInTheNextFrame) {
    engine::Screen::SetSize(1000, 1600); // 0.625: the later of the two
    engine::World world;
    // Built dormant so that the table is in place before Activate, which makes the first choice
    // without waiting for a frame.
    auto* g = world.CreateDormant("Canvas", &world.activeScene());
    g->AddComponent<engine::ui::RectTransform>();
    auto* scaler = g->AddComponent<engine::ui::CanvasScaler>();
    g->AddComponent<engine::ui::Canvas>();
    auto* fix = g->AddComponent<FixResolutionCanvas>();
    fix->Factors() = twoRatios;
    world.Activate(g);
    EXPECT_EQ(FixResolutionCanvas::Instance(), fix);
    EXPECT_EQ(fix->IndexFactor(), 1);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 1.0f);

    // The distances are 0.1 to the first entry and 0.15 to the second, so the first wins.
    engine::Screen::SetSize(1200, 2000); // 0.6
    EXPECT_EQ(fix->IndexFactor(), 1) << "nothing changes before the frame";
    world.Frame(1.0f / 60);
    EXPECT_EQ(fix->IndexFactor(), 0);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), 0.0f);
    EXPECT_EQ(fix->CurrentScreenSize(), engine::Vec2(1200, 2000));
    // The canvas lays itself out with the new match in that same frame: width matched, 1080 units wide.
    EXPECT_NEAR(g->GetComponent<engine::ui::RectTransform>()->size().x, 1080.0f, 0.01f);

    engine::Screen::SetSize(2000, 1200); // turned to landscape: wider than every entry
    world.Frame(1.0f / 60);
    EXPECT_EQ(fix->IndexFactor(), 1);
    // There is no fixture here to restore the shared screen size, so the test does it itself.
    engine::Screen::SetSize(540, 960);
}

} // namespace
