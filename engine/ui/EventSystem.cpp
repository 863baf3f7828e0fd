/*
 * Turns the polled mouse and wheel state into handler calls, once a frame from BeginFrame. Layouts
 * are settled first, then one raycast finds the object under the pointer, and hover, press, drag,
 * release and wheel are handled in that order from that single hit. The steps share data_, which
 * remembers who took the press and who takes the drag until the release clears both.
 * ExecuteHierarchy delivers each event to the nearest object upwards that has a matching handler.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {

// Kept at file level because both the static AddScroll and the SDL callback add to it; BeginFrame
// takes the sum and resets it.
Vec2 pendingScroll;

// The platform's input layer has no wheel; listen to SDL's queue for it.
int WheelWatch(void*, SDL_Event* e) {
    // Several wheel events between two frames add up: steps of 1 and 0.5 reach the handler as one
    // scroll of 1.5.
    if (e->type == SDL_MOUSEWHEEL) {
        Vec2 d{e->wheel.preciseX, e->wheel.preciseY};
        // SDL reports flipped wheels with opposite signs, so negating restores the usual
        // direction.
        if (e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) d = -d;
        pendingScroll += d;
    }
    // SDL ignores what an event watch returns, so the event stays in the queue either way.
    return 1;
}

// A null g gives false, so a press on empty space counts as outside the focused object.
bool IsSelfOrChildOf(const GameObject* g, const GameObject* ancestor) {
    for (; g; g = g->parentObject())
        if (g == ancestor) return true;
    return false;
}

constexpr float doubleClickTime = 0.3f;

} // namespace

// WheelWatch never reads the pointer, but SDL finds a watch by callback and pointer together, so
// the destructor must pass the same pair.
EventSystem::EventSystem() { SDL_AddEventWatch(WheelWatch, this); }
EventSystem::~EventSystem() { SDL_DelEventWatch(WheelWatch, this); }

EventSystem* EventSystem::current() {
    World* w = World::TryCurrent();
    return w ? &w->Subsystem<EventSystem>() : nullptr;
}

void EventSystem::AddScroll(Vec2 delta) { pendingScroll += delta; }

// The first canvas with a graphic at the point wins, and world colliders are tried only when no
// canvas has one. With no hit, object stays null and ui false.
EventSystem::Hit EventSystem::Raycast(Vec2 screen) const {
    Hit hit;
    World* w = World::TryCurrent();
    if (!w) return hit;
    // The reverse of the drawing order: what is drawn last lies on top.
    std::vector<Renderer2D*> list = RenderSystem::DrawList(*w, Canvas::All());
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto* canvas = static_cast<Canvas*>(*it);
        Vec2 world;
        if (!canvas->ScreenToWorld(screen, &world)) continue;
        if (Graphic* g = canvas->Raycast(world)) {
            hit.object = g->gameObject();
            hit.graphic = g;
            hit.canvas = canvas;
            hit.world = world;
            hit.ui = true;
            return hit;
        }
    }
    if (Camera* cam = Camera::main()) {
        Vec2 world(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
        if (Collider2D* c = Physics2D::OverlapPoint(world, worldMask_)) {
            hit.object = c->gameObject();
            hit.world = world;
        }
    }
    return hit;
}

// selected_ changes before the handlers run, so OnDeselect already sees the new focus, and a
// handler that selects the same object again returns at once.
void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) return;
    Ref<GameObject> old = selected_;
    selected_ = object;
    if (old)
        for (auto& c : old->components())
            if (auto* h = dynamic_cast<IDeselectHandler*>(c.get()); h && c->enabled()) h->OnDeselect();
    if (object)
        for (auto& c : object->components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c.get()); h && c->enabled()) h->OnSelect();
}

void EventSystem::BeginFrame() {
    if (!enabled_) return;
    World* w = World::TryCurrent();
    if (!w) return;
    // Layouts may have changed since they were drawn (objects made or moved by code).
    for (Renderer2D* r : RenderSystem::DrawList(*w, Canvas::All()))
        if (auto* canvas = static_cast<Canvas*>(r); canvas->isRootCanvas()) canvas->UpdateLayout();

    Vec2 pos = Input::mousePosition();
    // The first frame has no earlier position, so its delta is zero rather than a jump from the
    // origin.
    data_.delta = havePosition_ ? pos - lastPosition_ : Vec2{};
    lastPosition_ = pos;
    havePosition_ = true;
    data_.position = pos;
    // Set again by a release later in this call, which keeps IsPointerCaptured true for the rest
    // of that frame although held_ is already false.
    releasedThisFrame_ = false;

    // Without a pointer (none yet, the mouse gone from the window, no finger down) nothing lies under it:
    // the search through every widget and collider is skipped, and what was hovered is left.
    const bool pointer =
        Input::pointerPresent() || held_ || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    Hit hit = pointer ? Raycast(pos) : Hit{};
    overUI_ = hit.ui;
    data_.pointerEnter = hit.object;
    data_.worldPosition = hit.world;
    ProcessEnterExit(hit.object);

    // Press comes before release so that a tap that begins and ends within one frame still gives a
    // full click.
    if (Input::GetMouseButtonDown(0)) ProcessPress(hit);
    if (held_) ProcessDrag();
    if (Input::GetMouseButtonUp(0)) ProcessRelease(hit);

    Vec2 scroll = pendingScroll;
    // Cleared even when nothing is hit, so wheel movement over empty space is dropped and not
    // delivered later to another object.
    pendingScroll = {};
    if ((scroll.x != 0 || scroll.y != 0) && hit.object) {
        data_.scrollDelta = scroll;
        ExecuteHierarchy<IScrollHandler>(hit.object, [&](IScrollHandler* h) { h->OnScroll(data_); });
        data_.scrollDelta = {};
    }
}

void EventSystem::ProcessEnterExit(GameObject* now) {
    GameObject* owner = nullptr;
    if (now) FindHandler<IPointerExitHandler>(now, &owner);
    // Compares the handler's object, not the one hit, so moving between children of one widget
    // sends no exit and enter.
    if (hovered_.get() == owner) return;
    if (GameObject* old = hovered_.get())
        ExecuteHierarchy<IPointerExitHandler>(old, [&](IPointerExitHandler* h) { h->OnPointerExit(data_); });
    hovered_ = owner;
    if (owner)
        ExecuteHierarchy<IPointerEnterHandler>(owner,
                                               [&](IPointerEnterHandler* h) { h->OnPointerEnter(data_); });
}

void EventSystem::ProcessPress(const Hit& hit) {
    held_ = true;
    data_.pressPosition = data_.position;
    data_.delta = {};
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.used = false;
    data_.pressedOverUI = hit.ui;
    data_.rawPointerPress = hit.object;
    // Focus leaves an input field when a press lands anywhere else.
    if (GameObject* sel = selected_.get(); sel && !IsSelfOrChildOf(hit.object, sel))
        SetSelectedGameObject(nullptr);

    GameObject* press = nullptr;
    if (hit.object) {
        press = ExecuteHierarchy<IPointerDownHandler>(
            hit.object, [&](IPointerDownHandler* h) { h->OnPointerDown(data_); });
        // An object that only handles clicks is still recorded as pressed; otherwise the release
        // would have nothing to compare its click target with.
        if (!press) FindHandler<IPointerClickHandler>(hit.object, &press);
    }
    float now = Time::unscaledTime();
    // Each press restarts the window: presses on one object at 1.0, 1.2 and 1.4 seconds count 1, 2
    // and 3, though the last is 0.4 after the first.
    if (press && press == lastPress_.get() && now - data_.clickTime < doubleClickTime)
        ++data_.clickCount;
    else
        data_.clickCount = 1;
    data_.clickTime = now;
    lastPress_ = press;
    data_.pointerPress = press;

    GameObject* drag = nullptr;
    // Looked up apart from the press, so a button inside a scroll view takes the press while the
    // scroll view is ready to take the drag.
    if (hit.object) FindHandler<IDragHandler>(hit.object, &drag);
    data_.pointerDrag = drag;
    if (drag)
        ExecuteHierarchy<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(data_); });
}

void EventSystem::ProcessDrag() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        Vec2 moved = data_.position - data_.pressPosition;
        // Squared lengths avoid a root. With the default threshold of 10, a move of (6, 8) gives
        // 100, which is not below 100, so the drag begins.
        if (moved.sqrMagnitude() < dragThreshold_ * dragThreshold_) return;
        data_.dragging = true;
        ExecuteHierarchy<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(data_); });
        // A drag taken by another object (a scroll view behind a button) ends the press: no click.
        if (GameObject* press = data_.pointerPress.get(); press && press != drag) {
            ExecuteHierarchy<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
        }
    }
    // Also runs in the frame the drag begins. pointerDrag is read again because the handlers above
    // receive data_ and can change it.
    if (data_.dragging && (data_.delta.x != 0 || data_.delta.y != 0))
        if (GameObject* d = data_.pointerDrag.get())
            ExecuteHierarchy<IDragHandler>(d, [&](IDragHandler* h) { h->OnDrag(data_); });
}

void EventSystem::ProcessRelease(const Hit& hit) {
    if (!held_) return;
    held_ = false;
    releasedThisFrame_ = true;
    if (GameObject* press = data_.pointerPress.get()) {
        ExecuteHierarchy<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(data_); });
        GameObject* clickTarget = nullptr;
        // The click target is searched anew under the release point, so sliding off a button
        // before letting go gives no click. pointerPress is tested again after OnPointerUp, which
        // may have cleared it.
        if (hit.object) FindHandler<IPointerClickHandler>(hit.object, &clickTarget);
        if (data_.eligibleForClick && press == clickTarget && data_.pointerPress)
            ExecuteHierarchy<IPointerClickHandler>(
                press, [&](IPointerClickHandler* h) { h->OnPointerClick(data_); });
    }
    // The drag ends after any click, and only if it passed the threshold, so each OnEndDrag
    // follows an OnBeginDrag.
    if (GameObject* drag = data_.pointerDrag.get(); drag && data_.dragging)
        ExecuteHierarchy<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(data_); });
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.rawPointerPress = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
}

} // namespace engine::ui
