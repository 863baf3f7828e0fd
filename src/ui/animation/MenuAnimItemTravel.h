#pragma once
// Shared motion of the travelling menu items: a value (position, size, scale or alpha) goes at a
// constant speed between its hidden and its shown value, after a delay of its own.
#include "engine/core/Math.h"
#include "ui/animation/MenuAnimItem.h"

namespace Tarnwick::UI::Animation {

class MenuAnimItemTravel : public MenuAnimItem {
public:
    ENGINE_REFLECT(MenuAnimItemTravel);
    bool IsShow() const override { return isShow; }
    bool IsRunComplete() const override;
    void SetState(bool isShow) override;
    void Run(bool isShow) override;
    void RunUpdate(float deltaTime) override;
    void Awake() override;

    float hideTime = 0.0f;
    float hideDelayTime = 0.0f;
    float showTime = 0.0f;
    float showDelayTime = 0.0f;

    /// The value of the state the item is going to.
    engine::Vec2 Taget() const { return isShow ? ShowValue() : HideValue(); }
    float RunVelocity() const { return runVelocity; }

protected:
    virtual engine::Vec2 HideValue() const = 0;
    virtual engine::Vec2 ShowValue() const = 0;
    virtual engine::Vec2 Current() const = 0;
    virtual void Apply(engine::Vec2 value) = 0;

private:
    /// Authored times below 0 count as 0.
    void ClampTimes();

    bool isShow = false;
    float runVelocity = 0.0f;
    float runDelay = 0.0f;
};

} // namespace Tarnwick::UI::Animation
