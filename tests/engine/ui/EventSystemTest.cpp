#include <gtest/gtest.h>

#include <SDL.h>

#include "UiFixtures.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec2;
using namespace engine::ui;

class PointerEvents : public uitest::UiWorld {
public:
    // For the tables of ways to move the pointer.
    using UiWorld::Frame;
    using UiWorld::MoveTo;
    using UiWorld::Tap;
};

TEST_F(PointerEvents, AClickOnOverlappingWidgetsReachesOnlyTheTopOne) {
    // Low and Mid share a canvas (Mid drawn later); Top sits on a canvas of higher order made first.
    Canvas* upper = MakeCanvas("Upper", 5);
    Canvas* lower = MakeCanvas("Lower", 0);
    int low = 0, mid = 0, top = 0;
    MakeButton("Low", lower->gameObject(), {400, 800}, {400, 400}, &low);
    MakeButton("Mid", lower->gameObject(), {600, 800}, {400, 400}, &mid);
    MakeButton("Top", upper->gameObject(), {700, 800}, {200, 200}, &top);
    // A label over Low does not take hits: its button gets them.
    auto* label =
        MakeRect("Label", lower->gameObject(), {250, 800}, {80, 80})->gameObject()->AddComponent<Text>();
    label->SetText("Low");

    struct Case {
        const char* where;
        Vec2 point;
        int low, mid, top;
    };
    for (const Case& c :
         {Case{"all three", {700, 800}, 0, 0, 1}, Case{"low and mid", {500, 800}, 0, 1, 0},
          Case{"low alone", {300, 800}, 1, 0, 0}, Case{"through the label", {250, 800}, 1, 0, 0},
          Case{"nothing", {100, 100}, 0, 0, 0}}) {
        low = mid = top = 0;
        Tap(c.point);
        EXPECT_EQ(low, c.low) << c.where;
        EXPECT_EQ(mid, c.mid) << c.where;
        EXPECT_EQ(top, c.top) << c.where;
    }
}

TEST_F(PointerEvents, ADisabledButtonIgnoresClicksAndStillCoversWhatLiesBelow) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    int below = 0, clicks = 0;
    MakeButton("Below", canvas->gameObject(), {540, 960}, {600, 600}, &below);
    Button* button = MakeButton("Button", canvas->gameObject(), {540, 960}, {300, 120}, &clicks);

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);

    // A canvas group that switches interaction off disables every button below it.
    button->SetInteractable(true);
    canvas->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // One that lets rays through hands the tap to the world beneath: nothing here.
    canvas->GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap({540, 960});
    EXPECT_EQ(clicks + below, 1);
}

TEST_F(PointerEvents, ReleasingOffTheButtonIsNoClick) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    MakeButton("Button", canvas->gameObject(), {540, 960}, {300, 120}, &clicks);
    MoveTo({540, 960});
    Press({540, 960});
    MoveTo({540, 1400});
    Release({540, 1400});
    EXPECT_EQ(clicks, 0);
}

// A world object that records the pointer events it receives.
class Handle : public engine::Component,
               public IPointerDownHandler,
               public IDragHandler,
               public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnDrag(PointerEventData& d) override {
        ++drags;
        last = d.position;
    }
    void OnPointerUp(PointerEventData&) override { ++ups; }
    int downs = 0, drags = 0, ups = 0;
    Vec2 last;
};

TEST_F(PointerEvents, WorldCollidersGetThePointerUnlessTheInterfaceTookIt) {
    auto* cam = world.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    // World point (0, 0) is the screen's centre; 192 pixels per unit on a 1920-pixel-high screen.
    auto* nut = world.CreateGameObject("Nut");
    nut->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* handle = nut->AddComponent<Handle>();
    Canvas* canvas = MakeCanvas("HUD", 0);
    int clicks = 0;
    MakeButton("Pause", canvas->gameObject(), {540, 1800}, {200, 200}, &clicks);
    EventSystem* events = EventSystem::current();
    ASSERT_NE(events, nullptr);

    Drag({540, 960}, {540, 700});
    EXPECT_EQ(handle->downs, 1);
    EXPECT_GT(handle->drags, 0);
    EXPECT_EQ(handle->ups, 1);
    EXPECT_EQ(handle->last, Vec2(540, 700));

    // A button drawn over the handle takes the touch; the game is told it should ignore it.
    nut->transform()->SetPosition({0, 4.375f, 0}); // under the pause button
    MoveTo({540, 1800});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    Press({540, 1800});
    EXPECT_TRUE(events->IsPointerCaptured());
    Release({540, 1800});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(handle->downs, 1);
    MoveTo({100, 100});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_FALSE(events->IsPointerCaptured());
}

// Counts the hover edges of the object it sits on.
class HoverCounter : public engine::Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    void OnPointerExit(PointerEventData&) override { ++exits; }
    int enters = 0, exits = 0;
};

// A finger on the touch screen at a pixel of the 1080 x 1920 screen (y from the bottom).
void Finger(Uint32 type, Vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 1;
    e.tfinger.x = screen.x / 1080.0f;
    e.tfinger.y = 1.0f - screen.y / 1920.0f;
    engine::Input::ProcessEvent(e);
}

TEST_F(PointerEvents, HoverEndsWhenThePointerLeavesTheButtonOrTheScreenAndStaysWhileItIsThere) {
    struct Case {
        const char* how;
        void (*press)(PointerEvents&);
        void (*leave)(PointerEvents&);
        int exitsOnRelease, exitsAfter;
    };
    const Case cases[] = {
        {"mouse moved off",
         [](PointerEvents& t) {
             t.Tap({540, 960});
         },
         [](PointerEvents& t) {
             t.MoveTo({100, 100});
         },
         0, 1},
        {"mouse stays over it",
         [](PointerEvents& t) {
             t.Tap({540, 960});
         },
         [](PointerEvents& t) { t.Frame(); }, 0, 0},
        // The lift is still seen where it happened, so the tap clicks; then no finger is anywhere.
        {"finger lifted",
         [](PointerEvents& t) {
             Finger(SDL_FINGERDOWN, {540, 960});
             t.Frame();
             Finger(SDL_FINGERUP, {540, 960});
             t.Frame();
         },
         [](PointerEvents& t) { t.Frame(); }, 0, 1},
    };
    for (const Case& c : cases) {
        engine::Input::Reset();
        Canvas* canvas = MakeCanvas(std::string("Canvas ") + c.how, 0);
        int clicks = 0;
        Button* button = MakeButton("Button", canvas->gameObject(), {540, 960}, {300, 120}, &clicks);
        auto* hover = button->gameObject()->AddComponent<HoverCounter>();
        c.press(*this);
        EXPECT_EQ(clicks, 1) << c.how;
        EXPECT_EQ(hover->enters, 1) << c.how;
        EXPECT_EQ(hover->exits, c.exitsOnRelease) << c.how;
        c.leave(*this);
        Frame(30);
        EXPECT_EQ(hover->enters, 1) << c.how;
        EXPECT_EQ(hover->exits, c.exitsAfter) << c.how;
        EXPECT_EQ(button->currentState() == Selectable::State::Highlighted, c.exitsAfter == 0) << c.how;
        world.DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(PointerEvents, WithoutAPointerNothingIsUnderItAndTheFirstPressHitsWhatIsThereThen) {
    auto* cam = world.CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>();
    // Both sit on the screen's bottom-left corner, where a pointer that was never set would read.
    auto* nut = world.CreateGameObject("Nut");
    nut->transform()->SetPosition({-2.8125f, -5, 0});
    nut->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* handle = nut->AddComponent<Handle>();
    Canvas* canvas = MakeCanvas("Canvas", 0);
    int clicks = 0;
    Button* corner = MakeButton("Corner", canvas->gameObject(), {0, 0}, {200, 200}, &clicks);
    auto* hover = corner->gameObject()->AddComponent<HoverCounter>();
    EventSystem* events = EventSystem::current();
    Frame(600);
    EXPECT_EQ(hover->enters, 0);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(events->pointer().pointerEnter.get(), nullptr);

    // Moved, covered and made while nothing pointed: the press finds them where they are now.
    corner->GetComponent<RectTransform>()->SetAnchoredPosition({800, 400});
    nut->transform()->SetPosition({0, 2, 0});
    Canvas* over = MakeCanvas("Over", 3);
    int overClicks = 0;
    MakeButton("Over", over->gameObject(), {300, 1500}, {200, 200}, &overClicks);
    Frame(300);
    for (Vec2 at : {Vec2{800, 400}, Vec2{300, 1500}}) {
        Press(at);
        Release(at);
    }
    Drag({540, 1344}, {540, 1100});
    EXPECT_EQ(clicks, 1) << "the pointer's first press, without a move before it";
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(handle->downs, 1);
    EXPECT_EQ(handle->ups, 1);
    EXPECT_EQ(hover->enters, 1);
}

TEST_F(PointerEvents, DraggingAScrollViewCancelsTheClickOfTheButtonUnderTheFinger) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* view = MakeRect("View", canvas->gameObject(), {540, 960}, {600, 800});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetInertia(false);
    RectTransform* content = MakeRect("Content", view->gameObject(), {0, 0}, {600, 2000});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    content->SetSizeDelta({0, 2000});
    scroll->SetContent(content);
    int clicks = 0;
    Button* item = MakeButton("Item", content->gameObject(), {300, 100}, {500, 150}, &clicks);
    item->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
    item->GetComponent<RectTransform>()->SetAnchoredPosition({300, -100});

    Tap({540, 1260});
    EXPECT_EQ(clicks, 1) << "a tap is still a click";
    Drag({540, 1260}, {540, 1560});
    EXPECT_EQ(clicks, 1) << "a drag is not";
    EXPECT_NEAR(content->anchoredPosition().y, 300, 0.5f);
    // Clamped: dragging down past the top does not move it above the start.
    Drag({540, 1300}, {540, 600});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
    // Wheel: one notch down shows what lies further down.
    MoveTo({540, 960});
    EventSystem::AddScroll({0, -1});
    Frame();
    EXPECT_NEAR(content->anchoredPosition().y, scroll->scrollSensitivity(), 0.5f);
}

} // namespace
