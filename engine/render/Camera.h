#pragma once
// An orthographic 2D camera: what part of the world the screen shows, and conversions between them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {

class Camera : public Component {
public:
    ENGINE_REFLECT(Camera);
    ~Camera() override;

    /// The camera the screen shows: the most recently enabled one that is still enabled.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    /// Half the visible height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    bool orthographic() const { return true; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }

    /// The camera covers the whole screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    /// Screen pixels per world unit.
    float pixelsPerUnit() const;
    /// Visible world rectangle (the camera does not rotate).
    Rect worldRect() const;

    /// Screen pixels (y from the bottom) to the world; z is the depth in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// World to screen pixels (y from the bottom); z is the depth in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Viewport: (0, 0) bottom-left to (1, 1) top-right.
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();

    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color::Hex(0x000000);
};

} // namespace engine
