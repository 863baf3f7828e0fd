#pragma once
// An idle pulse for a button: its scale passes through a list of parts and back, with pauses between beats.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace Tarnwick::UI::Animation {

class ButtonHeartBeat : public engine::Component {
public:
    ENGINE_REFLECT(ButtonHeartBeat);
    void Start() override { Init(); }
    void Update() override { Move(); }

    std::vector<float> partScale;
    bool isDelay = false;
    bool isRandomDelay = false;
    float minDelay = 0.0f;
    float maxDelay = 0.0f;
    bool isRandomVelocity = false;
    float minVelocity = 0.0f;
    float maxVelocity = 1.0f;
    bool unScaleTime = false;

    int PartIndex() const { return partIndex; }

private:
    void Init();
    void Move();
    void RadnomDelay();
    void Validate();

    engine::Vec3 defaultScale{1, 1, 1};
    engine::Vec3 tagetScale{1, 1, 1};
    int partIndex = -1;
    float delay = 0.0f;
    float timeDelay = 0.0f;
    float velocity = 0.0f;
};

} // namespace Tarnwick::UI::Animation
