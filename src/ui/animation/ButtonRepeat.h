#pragma once
// An idle drift for a hint: the anchored position travels from a start to an end point and jumps back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace Tarnwick::UI::Animation {

class ButtonRepeat : public engine::Component {
public:
    ENGINE_REFLECT(ButtonRepeat);
    void Start() override;
    void Update() override { Repeat(); }

    engine::Vec2 StartPoint{};
    engine::Vec2 EndPoint{};
    float velocity = 1.0f;
    bool unScaleTime = false;

private:
    void Repeat();
};

} // namespace Tarnwick::UI::Animation
