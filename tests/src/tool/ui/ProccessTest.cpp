/*
 * Checks a progress bar and the loading panel built around it. The bar limits its value and shows
 * it through an image or a caption, either of which may be left unset; the panel shows and hides
 * the bar's object, passes value and text on to the bar and writes the percentage itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tool/ui/PopLoading.h"
#include "tool/ui/Proccess.h"

namespace {

struct FillCase {
    const char* name;
    float set;
    float shown;
};

class ProccessFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ProccessFill, ClampsAndKeepsASmallestVisibleFill) {
    engine::World world;
    auto* g = world.CreateGameObject("Bar");
    auto* fill = g->AddComponent<engine::ui::Image>();
    auto* bar = g->AddComponent<KTool::UI::Proccess>();
    bar->imtProccess = fill;
    bar->minValue = 0.05f;
    // The value is held to 0 to 1, and a positive one below minValue is raised to it: 0.01 becomes
    // 0.05, while 0 stays empty. Value() returns the adjusted number, so the original input cannot
    // be read back.
    bar->SetValue(GetParam().set);
    EXPECT_FLOAT_EQ(bar->Value(), GetParam().shown);
    EXPECT_FLOAT_EQ(fill->fillAmount(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, ProccessFill,
                         ::testing::Values(FillCase{"TinyShowsTheSmallestFill", 0.01f, 0.05f},
                                           FillCase{"ZeroIsEmpty", 0.0f, 0.0f},
                                           FillCase{"AboveOneIsFull", 1.7f, 1.0f},
                                           FillCase{"BelowZeroIsEmpty", -0.5f, 0.0f},
                                           FillCase{"HalfIsHalf", 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PopLoading, ShowsTheBarsObjectAndItsPercentage) {
    engine::World world;
    auto* panel = world.CreateGameObject("PopLoading");
    auto* barObject = world.CreateGameObject("Panel", panel->transform());
    auto* bar = barObject->AddComponent<KTool::UI::Proccess>();
    auto* caption = barObject->AddComponent<engine::ui::Text>();
    bar->txtProccess = caption;
    auto* percentObject = world.CreateGameObject("Percent", barObject->transform());
    auto* percent = percentObject->AddComponent<engine::ui::Text>();
    // A derived struct can reach the protected pointers, which lets the test wire them directly.
    struct Wired : KTool::UI::PopLoading {
        void Wire(KTool::UI::Proccess* p, engine::ui::Text* t) { proccess = p, txtPercent = t; }
    };
    auto* pop = panel->AddComponent<Wired>();
    pop->Wire(bar, percent);
    pop->Hide();
    EXPECT_FALSE(pop->IsShown());
    // Hide switches off the bar's object, which also takes the percentage text below it out of
    // view.
    EXPECT_FALSE(barObject->activeSelf());
    pop->Show();
    EXPECT_TRUE(barObject->activeSelf());
    pop->SetValue(0.456f);
    pop->SetText("Level 3");
    EXPECT_FLOAT_EQ(bar->Value(), 0.456f);
    // 0.456 is 45.6 percent, shown as 46 and not cut down to 45.
    EXPECT_EQ(percent->text(), "46 %");
    EXPECT_EQ(caption->text(), "Level 3");
    EXPECT_EQ(pop->Text(), "Level 3");
}

} // namespace
