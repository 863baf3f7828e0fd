/*
 * Drives a world of widgets without a window by feeding pointer events into the static Input and
 * stepping the world at 60 frames a second. An input helper records its event and then runs a
 * frame, so a test can check the result as soon as the helper returns. Screen, Time and Input are
 * shared by the whole process, which is why SetUp puts them into a known state.
 */
#include "UiFixtures.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace uitest {

void ExpectLaidOut(const engine::ui::RectTransform* rt) {
    // A root has no parent rectangle to be placed by, so only its children are checked. The
    // comparison is exact, with no tolerance.
    if (rt->parentRectTransform()) {
        const engine::Vec3 local = rt->transform()->localPosition();
        const engine::Vec2 want = rt->LayoutPosition(rt->anchoredPosition());
        EXPECT_EQ(local.x, want.x) << rt->gameObject()->name();
        EXPECT_EQ(local.y, want.y) << rt->gameObject()->name();
    }
    // A child without a RectTransform ends the descent, so rectangles below it are not checked.
    for (engine::Transform* child : rt->transform()->children())
        if (auto* c = child->gameObject()->GetComponent<engine::ui::RectTransform>()) ExpectLaidOut(c);
}

using engine::Input;
using engine::Vec2;

void UiWorld::SetUp() {
    engine::Screen::SetSize(1080, 1920);
    engine::Time::Reset();
    Input::Reset();
    // Opens the first input frame, as Frame later does for the ones that follow.
    Input::BeginFrame();
}

void UiWorld::TearDown() {
    Input::Reset();
    engine::Screen::SetSize(540, 960);
}

engine::ui::Canvas* UiWorld::MakeCanvas(const std::string& name, int sortingOrder) {
    auto* g = world.CreateGameObject(name);
    g->AddComponent<engine::ui::RectTransform>();
    auto* c = g->AddComponent<engine::ui::Canvas>();
    c->SetSortingOrder(sortingOrder);
    c->UpdateLayout();
    return c;
}

engine::ui::RectTransform* UiWorld::MakeRect(const std::string& name, engine::GameObject* parent, Vec2 centre,
                                             Vec2 size) {
    auto* g = world.CreateGameObject(name, parent->transform());
    auto* rt = g->AddComponent<engine::ui::RectTransform>();
    // Both anchors sit at the parent's lower left corner, so the centre is measured from there.
    // Under a nested parent it is in that parent's space: {300, 50} is the middle of a 600 by 100
    // rectangle.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
    return rt;
}

engine::ui::Button* UiWorld::MakeButton(const std::string& name, engine::GameObject* parent, Vec2 centre,
                                        Vec2 size, int* clicks) {
    auto* rt = MakeRect(name, parent, centre, size);
    rt->gameObject()->AddComponent<engine::ui::Image>();
    auto* b = rt->gameObject()->AddComponent<engine::ui::Button>();
    // The listener keeps the pointer, so the counter must outlive the last click on the button.
    b->onClick.AddListener([clicks](const engine::EventArg&) { ++*clicks; });
    return b;
}

void UiWorld::Frame(int count) {
    for (int i = 0; i < count; ++i) {
        world.Frame(1.0f / 60.0f);
        // Comes after the world has run, so events given before the call are still current while
        // widgets handle them.
        Input::BeginFrame();
    }
}

void UiWorld::Press(Vec2 p) {
    Input::PointerDown(p);
    Frame();
}

void UiWorld::MoveTo(Vec2 p) {
    Input::PointerMove(p);
    Frame();
}

void UiWorld::Release(Vec2 p) {
    Input::PointerUp(p);
    Frame();
}

void UiWorld::Tap(Vec2 p) {
    MoveTo(p);
    Press(p);
    Release(p);
}

// Takes steps + 3 frames, 9 by default. With 6 steps the first move covers a sixth of the way and
// the last one reaches b before the release.
void UiWorld::Drag(Vec2 a, Vec2 b, int steps) {
    MoveTo(a);
    Press(a);
    for (int i = 1; i <= steps; ++i) MoveTo(a + (b - a) * (static_cast<float>(i) / steps));
    Release(b);
}

} // namespace uitest
