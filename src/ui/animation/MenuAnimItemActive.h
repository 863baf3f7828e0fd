#pragma once
// A menu item that only switches its object on or off, each after its own delay.
#include "ui/animation/MenuAnimItem.h"

namespace Tarnwick::UI::Animation {

class MenuAnimItemActive : public MenuAnimItem {
public:
    ENGINE_REFLECT(MenuAnimItemActive);
    bool IsShow() const override { return isShow; }
    bool IsRunComplete() const override;
    void SetState(bool isShow) override;
    void Run(bool isShow) override;
    void RunUpdate(float deltaTime) override;

    float hideDelayTime = 0.0f;
    float showDelayTime = 0.0f;

private:
    bool isShow = false;
    float runDelay = 0.0f;
};

} // namespace Tarnwick::UI::Animation
