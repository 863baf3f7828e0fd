/*
 * Checks when a MenuBase popup lets its button act: taps are swallowed while the show animation
 * runs, and handlers are refused from the moment Hide is called. The fixture builds a canvas with
 * a popup, a scaling panel and a button, and keeps two counts: clicks for presses that got through
 * the button, and acted for those the popup's own handler accepted.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/UiFixtures.h"
#include "ui/animation/MenuAnim.h"
#include "ui/animation/MenuAnimItemScale.h"
#include "ui/animation/MenuBase.h"

using namespace Tarnwick::UI::Animation;

namespace {

/// A popup whose only button counts the presses it acted on.
struct CountingPopup : MenuBase {
    int acted = 0;
    int shows = 0;
    void OnClick_Ok() {
        // The guard each handler needs: a press that arrives while the popup is not enabled must
        // change nothing.
        if (!IsEnable()) return;
        ++acted;
    }

protected:
    void OnShow() override { ++shows; }
};

class MenuBaseTest : public uitest::UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        auto* canvas = MakeCanvas("Canvas", 0);
        auto* rootRect = MakeRect("Popup", canvas->gameObject(), {540, 960}, {1080, 1920});
        root = rootRect->gameObject();
        auto* panelRect = MakeRect("Panel", root, {540, 960}, {600, 400});
        auto* item = panelRect->gameObject()->AddComponent<MenuAnimItemScale>();
        item->showTime = 0.5f;
        item->hideTime = 0.5f;
        // The button sits at (300, 200), the middle of the 600 x 400 panel, which is itself
        // centred on (540, 960). A tap there hits the button.
        button = MakeButton("Ok", panelRect->gameObject(), {300, 200}, {300, 120}, &clicks);
        anim = root->AddComponent<MenuAnim>();
        anim->items = {engine::Ref<MenuAnimItem>(item)};
        anim->SetState(false);
        popup = root->AddComponent<CountingPopup>();
        button->onClick.AddListener([this](const engine::EventArg&) { popup->OnClick_Ok(); });
        Frame();
    }
    engine::GameObject* root = nullptr;
    engine::ui::Button* button = nullptr;
    MenuAnim* anim = nullptr;
    CountingPopup* popup = nullptr;
    int clicks = 0;
};

TEST_F(MenuBaseTest, ButtonsTakeNoTapsWhileTheShowAnimationRuns) {
    EXPECT_FALSE(popup->IsEnable());
    popup->Show(0.0f);
    EXPECT_EQ(popup->shows, 1);
    EXPECT_TRUE(popup->IsEnable()) << "enabled from the moment the show starts";
    Frame(5);
    // Guards the test itself: if the animation were already over, the tap below would prove
    // nothing about swallowing.
    ASSERT_TRUE(anim->IsRunning());
    Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "a tap on a button still growing is swallowed";
    Frame(40);
    ASSERT_FALSE(anim->IsRunning());
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popup->acted, 1);
}

TEST_F(MenuBaseTest, HandlersDoNothingOnceTheHideHasBegun) {
    popup->Show(0.0f);
    Frame(40);
    popup->Hide();
    EXPECT_FALSE(popup->IsEnable());
    // Called directly, past the button, so that the handler's own IsEnable check is what gets
    // tested.
    popup->OnClick_Ok();
    EXPECT_EQ(popup->acted, 0);
    Frame(40);
    EXPECT_FALSE(root->child(0)->activeSelf()) << "the panel is off once hidden";
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
}

} // namespace
