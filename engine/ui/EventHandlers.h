#pragma once
// What the event system tells widgets and world objects about the pointer, and the interfaces a
// component implements to hear it. Events go to the first object, from the one hit upwards, that has a
// component with the interface.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {

struct PointerEventData {
    /// 0 for the primary pointer (the left button or a finger).
    int pointerId = 0;
    /// Screen pixels, y from the bottom.
    Vec2 position;
    /// Movement since the previous frame.
    Vec2 delta;
    /// Where the press began.
    Vec2 pressPosition;
    /// Wheel movement this frame: y > 0 away from the user.
    Vec2 scrollDelta;
    /// The point under the pointer in the hit object's space (the world, or the screen for overlays).
    Vec2 worldPosition;
    /// The object under the pointer now.
    Ref<GameObject> pointerEnter;
    /// The object that took the press (or would take the click).
    Ref<GameObject> pointerPress;
    /// The object hit when the press began, whether or not it took it.
    Ref<GameObject> rawPointerPress;
    /// The object receiving this press's drag events.
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    /// Still a tap: cleared once a drag is handed to another object than the pressed one.
    bool eligibleForClick = false;
    /// Consecutive clicks within a short time (double taps).
    int clickCount = 0;
    float clickTime = 0;
    /// Whether the press began over a widget.
    bool pressedOverUI = false;
    bool used = false;
    void Use() { used = true; }
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
/// Told at the press when a drag could follow (a scroll view stops gliding).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
/// Keyboard focus (input fields).
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace engine::ui
