/*
 * Keeps the list of enabled cameras and converts between screen, viewport and world coordinates.
 * OnEnable and OnDisable maintain the list, whose last entry main() returns. The conversions share
 * one scale, pixelsPerUnit, and one origin, the camera's position at the middle of the screen, so
 * a change to either must be made in both directions.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// In order of enabling; the back is the main camera.
// Never freed: cached templates may destroy cameras during static destruction.
std::vector<Camera*>& Enabled() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

} // namespace

ENGINE_REGISTER_COMPONENT(Camera, engine::Component);
void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize_)
        .Field("backgroundColor", &Camera::backgroundColor_);
}

// The list holds bare pointers, so a camera destroyed while enabled must leave it or main() would
// return a dangling one.
Camera::~Camera() { Unregister(); }

Camera* Camera::main() { return Enabled().empty() ? nullptr : Enabled().back(); }
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::OnEnable() {
    // Removing first keeps the list free of duplicates and moves a camera enabled again to the
    // back, where it becomes main.
    Unregister();
    Enabled().push_back(this);
}

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() {
    auto& e = Enabled();
    e.erase(std::remove(e.begin(), e.end(), this), e.end());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
// The screen's height spans twice orthographicSize: 1080 pixels at size 5 give 1080 / 10 = 108
// pixels per unit.
float Camera::pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2.0f * orthographicSize_); }

Rect Camera::worldRect() const {
    Vec3 c = transform()->position();
    float h = 2.0f * orthographicSize_, w = h * aspect();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 c = transform()->position();
    float ppu = pixelsPerUnit();
    // Offsets are measured from the screen's middle: at 1920 pixels wide and 108 per unit, x 1500
    // lies (1500 - 960) / 108 = 5 units right of the camera.
    return {c.x + (screen.x - pixelWidth() * 0.5f) / ppu, c.y + (screen.y - pixelHeight() * 0.5f) / ppu,
            c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = transform()->position();
    float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + pixelWidth() * 0.5f, (world.y - c.y) * ppu + pixelHeight() * 0.5f,
            world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    return ScreenToWorldPoint({v.x * pixelWidth(), v.y * pixelHeight(), v.z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    return {s.x / pixelWidth(), s.y / pixelHeight(), s.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / pixelWidth(), screen.y / pixelHeight(), screen.z};
}

} // namespace engine
