/*
 * Checks that a UI row is mirrored from left to right and that a second pass restores it. The row
 * combines an anchored icon, a stretched bar with a nested fill image and a text, so that each
 * kind of horizontal setting has a case. All objects belong to the world, and the row only keeps
 * pointers to them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tool/ui/MirrorLayout.h"

namespace {

using engine::Vec2;

struct Row {
    explicit Row(engine::World& world) {
        root = world.CreateGameObject("Row");
        // A non-zero x on the root would turn into -30 if the root were mirrored along with its
        // children.
        root->AddComponent<engine::ui::RectTransform>()->SetAnchoredPosition({30, 0});
        auto* iconObject = world.CreateGameObject("Icon", root->transform());
        icon = iconObject->AddComponent<engine::ui::RectTransform>();
        icon->SetAnchors({0, 0.5f}, {0, 0.5f});
        icon->SetPivot({0, 0.5f});
        icon->SetAnchoredPosition({40, 10});
        auto* barObject = world.CreateGameObject("Bar", root->transform());
        bar = barObject->AddComponent<engine::ui::RectTransform>();
        // Uneven margins, 0.2 on the left and 0.1 on the right, make an exchange of sides visible.
        bar->SetAnchors({0.2f, 0}, {0.9f, 1});
        // The image sits two levels below the root, so mirroring must go deeper than the direct
        // children.
        auto* fillObject = world.CreateGameObject("Fill", barObject->transform());
        fillObject->AddComponent<engine::ui::RectTransform>();
        fill = fillObject->AddComponent<engine::ui::Image>();
        fill->SetType(engine::ui::ImageType::Filled);
        auto* nameObject = world.CreateGameObject("Name", root->transform());
        nameObject->AddComponent<engine::ui::RectTransform>();
        name = nameObject->AddComponent<engine::ui::Text>();
        name->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    }
    engine::GameObject* root;
    engine::ui::RectTransform *icon, *bar;
    engine::ui::Image* fill;
    engine::ui::Text* name;
};

TEST(MirrorLayout, EverythingUnderTheRootChangesSidesAndTwiceGivesItBack) {
    engine::World world;
    Row row(world);
    KTool::UI::MirrorLayout(row.root);
    EXPECT_EQ(row.root->GetComponent<engine::ui::RectTransform>()->anchoredPosition(), Vec2(30, 0))
        << "the root keeps its place";
    EXPECT_EQ(row.icon->anchorMin(), Vec2(1, 0.5f)) << "on the right edge";
    EXPECT_EQ(row.icon->anchorMax(), Vec2(1, 0.5f));
    EXPECT_EQ(row.icon->pivot(), Vec2(1, 0.5f));
    EXPECT_EQ(row.icon->anchoredPosition(), Vec2(-40, 10)) << "as far in from it";
    // The edges swap as they are mirrored: the new minimum is 1 - 0.9 = 0.1 and the new maximum 1
    // - 0.2 = 0.8. Without the swap the minimum would lie beyond the maximum.
    EXPECT_NEAR(row.bar->anchorMin().x, 0.1f, 1e-6f);
    EXPECT_NEAR(row.bar->anchorMax().x, 0.8f, 1e-6f);
    EXPECT_EQ(row.bar->anchorMax().y, 1.0f);
    EXPECT_EQ(row.fill->fillOrigin(), 1) << "fills from the right";
    EXPECT_EQ(row.name->alignment(), engine::ui::TextAnchor::MiddleRight);

    // There is no record of a pass already made, so each call flips again and an accidental second
    // call undoes the first.
    KTool::UI::MirrorLayout(row.root);
    EXPECT_EQ(row.icon->anchorMin(), Vec2(0, 0.5f));
    EXPECT_EQ(row.icon->pivot(), Vec2(0, 0.5f));
    EXPECT_EQ(row.icon->anchoredPosition(), Vec2(40, 10));
    EXPECT_NEAR(row.bar->anchorMin().x, 0.2f, 1e-6f);
    EXPECT_EQ(row.fill->fillOrigin(), 0);
    EXPECT_EQ(row.name->alignment(), engine::ui::TextAnchor::MiddleLeft);
}

} // namespace
