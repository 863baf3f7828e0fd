#pragma once
// Widens the play camera on screens narrower than 9:16 and tells where the visible world ends.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {
class Camera;
}

namespace KTool::FixResolution {

class CameraRect : public engine::Component {
public:
    ENGINE_REFLECT(CameraRect);
    ~CameraRect() override;

    static CameraRect* Instance() { return instance; }
    engine::Camera* Cam();

    float OrthographicSize();
    float Height() { return 2.0f * OrthographicSize(); }
    float Width();
    engine::Vec2 Position();
    engine::Vec2 TopLeft() { return Position() + engine::Vec2{-Width() * 0.5f, OrthographicSize()}; }
    engine::Vec2 TopRight() { return Position() + engine::Vec2{Width() * 0.5f, OrthographicSize()}; }
    engine::Vec2 BotLeft() { return Position() + engine::Vec2{-Width() * 0.5f, -OrthographicSize()}; }
    engine::Vec2 BotRight() { return Position() + engine::Vec2{Width() * 0.5f, -OrthographicSize()}; }

    /// Orthographic size that keeps 5.625 units of width visible on screens of 9:16 or taller.
    static float FittedOrthographicSize(float screenWidth, float screenHeight, float current);

    void Awake() override { instance = this; }
    void Start() override;
    /// Refits when the window's size changes (a resized desktop window, a rotated tablet).
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ScaleOrthographicSize();

    static inline engine::Ref<CameraRect> instance;
    engine::Ref<engine::Camera> cam;
    /// The authored size, which every refit starts from.
    float baseSize = -1.0f;
    int fittedWidth = 0, fittedHeight = 0;
};

} // namespace KTool::FixResolution
