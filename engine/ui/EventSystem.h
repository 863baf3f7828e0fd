#pragma once
// Routes the pointer to the topmost thing under it: widgets of the canvases first (the last drawn wins),
// then world objects with 2D colliders. A touch that lands on a widget stays with the interface for
// its whole press, so the game never sees it.
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Canvas;
class Graphic;

class EventSystem : public System {
public:
    EventSystem();
    ~EventSystem() override;

    /// The current world's event system, made on first use; null without a world.
    static EventSystem* current();

    /// Reads the pointer and sends this frame's events (before any Update runs).
    void BeginFrame() override;

    /// Whether the pointer is over a widget of a canvas now.
    bool IsPointerOverGameObject() const { return overUI_; }
    /// Whether the press being held began on a widget: the game should ignore it.
    bool IsPointerCaptured() const { return (held_ || releasedThisFrame_) && data_.pressedOverUI; }
    const PointerEventData& pointer() const { return data_; }

    /// The object with keyboard focus (an input field), or null.
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);

    /// Distance in pixels a press must travel before it counts as a drag.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }
    /// Layers of world colliders that take pointer events.
    int worldEventMask() const { return worldMask_; }
    void SetWorldEventMask(int mask) { worldMask_ = mask; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    /// What lies under a screen point.
    struct Hit {
        GameObject* object = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Vec2 world;
        bool ui = false;
        explicit operator bool() const { return object != nullptr; }
    };
    Hit Raycast(Vec2 screen) const;

    /// Wheel movement for the next frame (the platform's wheel events arrive here; tests call it too).
    static void AddScroll(Vec2 delta);

private:
    void ProcessPress(const Hit& hit);
    void ProcessRelease(const Hit& hit);
    void ProcessDrag();
    void ProcessEnterExit(GameObject* now);

    PointerEventData data_;
    Ref<GameObject> selected_;
    Ref<GameObject> hovered_;
    Ref<GameObject> lastPress_;
    bool releasedThisFrame_ = false;
    Vec2 lastPosition_;
    bool havePosition_ = false;
    bool held_ = false;
    bool overUI_ = false;
    bool enabled_ = true;
    float dragThreshold_ = 10.0f;
    int worldMask_ = ~(1 << 2);
};

/// The component on object or its nearest ancestor that implements H (enabled and active), or null.
template <typename H>
H* FindHandler(GameObject* object, GameObject** owner = nullptr) {
    for (GameObject* g = object; g; g = g->parentObject()) {
        if (!g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (c->enabled())
                if (H* h = dynamic_cast<H*>(c.get())) {
                    if (owner) *owner = g;
                    return h;
                }
    }
    return nullptr;
}

/// Calls fn on every handler of the first object (from object upwards) that has one; returns that object.
template <typename H, typename Fn>
GameObject* ExecuteHierarchy(GameObject* object, Fn&& fn) {
    GameObject* owner = nullptr;
    if (!FindHandler<H>(object, &owner)) return nullptr;
    Ref<GameObject> keep(owner);
    std::vector<Ref<Component>> handlers;
    for (auto& c : owner->components())
        if (c->enabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (h && h->isActiveAndEnabled()) fn(dynamic_cast<H*>(h.get()));
    return owner;
}

} // namespace engine::ui
