#pragma once
// An idle wiggle for a button: a few swings of rotation to each side, with pauses between wiggles.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace Tarnwick::UI::Animation {

class ButtonVibrate : public engine::Component {
public:
    ENGINE_REFLECT(ButtonVibrate);
    void Start() override { Init(); }
    void Update() override { Move(); }

    float angle = 10.0f;
    bool isDelay = true;
    bool isRandomDelay = false;
    float minDelay = 0.0f;
    float maxDelay = 1.0f;
    bool isRandomVelocity = false;
    float minVelocity = 0.0f;
    float maxVelocity = 1.0f;
    bool unScaleTime = false;

private:
    void Init();
    void Move();
    void RadnomDelay();

    float defaultAngle = 0.0f;
    float tagetAngle = 0.0f;
    std::array<float, 4> partAngle{};
    int partIndex = -1;
    float delay = 0.0f;
    float timeDelay = 0.0f;
    float velocity = 0.0f;
};

} // namespace Tarnwick::UI::Animation
