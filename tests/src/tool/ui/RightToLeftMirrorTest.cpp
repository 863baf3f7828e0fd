/*
 * Checks that RightToLeftMirror turns a widget's layout round for Arabic and puts the authored
 * layout back for other languages. The fixture builds one object whose values are lopsided in x,
 * so each swap shows, and two helpers compare the whole object with either its authored or its
 * mirrored state. The default text language is global: the tests set it directly or together with
 * the change notification, and the order of setting and building decides which path of the mirror
 * runs.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
#include "localization/NotificationCenter.h"
#include "tool/ui/RightToLeftMirror.h"

namespace {

using engine::ui::TextAnchor;
using KTool::UI::RightToLeftMirror;

/// A language change as the localization manager announces it.
void SwitchTo(const char* tag) {
    // The language is set before the notification goes out, so a listener that reads the default
    // language while handling it already finds the new one.
    engine::ui::Text::SetDefaultLanguage(tag);
    NotificationCenter::DefaultCenter().PostNotification(nullptr,
                                                         LocalizationManager::_notification_change_language);
}

class RightToLeftMirrorTest : public ::testing::Test {
protected:
    // The default language is static and outlives a test. Resetting it on both sides keeps a test
    // that ends in Arabic from mirroring the next one's objects.
    void SetUp() override { engine::ui::Text::SetDefaultLanguage("en"); }
    void TearDown() override { engine::ui::Text::SetDefaultLanguage("en"); }

    /// A top-left button with a left-aligned caption, a grid and a bar filling from the left.
    engine::GameObject* Make(bool flip = false) {
        auto* g = world.CreateGameObject("Row");
        auto* r = g->AddComponent<engine::ui::RectTransform>();
        r->SetAnchors({0.0f, 1.0f}, {0.2f, 1.0f});
        r->SetPivot({0.25f, 0.5f});
        r->SetAnchoredPosition({110.0f, -120.0f});
        g->AddComponent<engine::ui::Text>()->SetAlignment(TextAnchor::UpperLeft);
        g->AddComponent<engine::ui::GridLayoutGroup>();
        auto* fill = g->AddComponent<engine::ui::Image>();
        fill->SetType(engine::ui::ImageType::Filled);
        g->transform()->SetLocalScale({2.0f, 3.0f, 1.0f});
        // Added last, when the components it has to mirror are already on the object. The flip
        // flag is set only after AddComponent returns, so the flip test builds in English and
        // switches afterwards.
        g->AddComponent<RightToLeftMirror>()->flip = flip;
        return g;
    }

    engine::World world;
};

void ExpectAuthored(engine::GameObject* g) {
    auto* r = g->GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(r->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(r->anchorMax().x, 0.2f);
    EXPECT_EQ(r->anchorMax().y, 1.0f);
    EXPECT_EQ(r->pivot(), (engine::Vec2{0.25f, 0.5f}));
    EXPECT_EQ(r->anchoredPosition(), (engine::Vec2{110.0f, -120.0f}));
    EXPECT_EQ(g->GetComponent<engine::ui::Text>()->alignment(), TextAnchor::UpperLeft);
    EXPECT_FALSE(g->GetComponent<engine::ui::GridLayoutGroup>()->rightToLeft);
    EXPECT_EQ(g->GetComponent<engine::ui::Image>()->fillOrigin(), 0);
    EXPECT_EQ(g->transform()->localScale().x, 2.0f);
}

void ExpectMirrored(engine::GameObject* g, float scaleX) {
    auto* r = g->GetComponent<engine::ui::RectTransform>();
    // The anchors swap as well as reflect: the new minimum is 1 - 0.2 = 0.8 and the new maximum 1
    // - 0 = 1, which keeps minimum below maximum. The pivot becomes 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(r->anchorMin().x, 0.8f);
    EXPECT_FLOAT_EQ(r->anchorMax().x, 1.0f);
    EXPECT_EQ(r->anchorMin().y, 1.0f) << "heights stay";
    EXPECT_FLOAT_EQ(r->pivot().x, 0.75f);
    EXPECT_EQ(r->anchoredPosition(), (engine::Vec2{-110.0f, -120.0f}));
    EXPECT_EQ(g->GetComponent<engine::ui::Text>()->alignment(), TextAnchor::UpperRight);
    EXPECT_TRUE(g->GetComponent<engine::ui::GridLayoutGroup>()->rightToLeft);
    EXPECT_EQ(g->GetComponent<engine::ui::Image>()->fillOrigin(), 1);
    EXPECT_EQ(g->transform()->localScale().x, scaleX);
}

TEST_F(RightToLeftMirrorTest, ALeftToRightLanguageKeepsTheAuthoredLayout) {
    engine::GameObject* g = Make();
    EXPECT_FALSE(g->GetComponent<RightToLeftMirror>()->IsMirrored());
    ExpectAuthored(g);
    SwitchTo("de");
    ExpectAuthored(g);
}

TEST_F(RightToLeftMirrorTest, ArabicSwapsSidesAndAnyOtherLanguageRestoresThemExactly) {
    engine::GameObject* g = Make(true);
    SwitchTo("ar");
    ExpectMirrored(g, -2.0f);
    // Mirroring is its own inverse, so handling a repeated Arabic notification naively would bring
    // the authored side back.
    SwitchTo("ar");
    ExpectMirrored(g, -2.0f);
    SwitchTo("ja");
    ExpectAuthored(g);
}

TEST_F(RightToLeftMirrorTest, ACopyMadeWhileMirroredRestoresToo) {
    // No notification is posted here; the mirror has to act on the language it finds when it is
    // added.
    engine::ui::Text::SetDefaultLanguage("ar");
    engine::GameObject* g = Make();
    ExpectMirrored(g, 2.0f);
    // The copy is born with mirrored values. If it took 0.8 to 1 for its authored anchors, the
    // switch to English would leave it on the right.
    engine::GameObject* copy = engine::Instantiate(g, nullptr);
    ASSERT_NE(copy, nullptr);
    ExpectMirrored(copy, 2.0f);
    SwitchTo("en");
    ExpectAuthored(g);
    ExpectAuthored(copy);
}

TEST(TextAnchorMirror, SwapsLeftAndRightInEveryRow) {
    const std::pair<TextAnchor, TextAnchor> cases[] = {{TextAnchor::UpperLeft, TextAnchor::UpperRight},
                                                       {TextAnchor::MiddleLeft, TextAnchor::MiddleRight},
                                                       {TextAnchor::LowerRight, TextAnchor::LowerLeft},
                                                       {TextAnchor::MiddleCenter, TextAnchor::MiddleCenter},
                                                       {TextAnchor::UpperCenter, TextAnchor::UpperCenter}};
    for (auto [from, to] : cases) EXPECT_EQ(engine::ui::MirroredX(from), to) << engine::EnumName(from);
}

} // namespace
