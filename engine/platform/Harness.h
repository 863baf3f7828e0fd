#pragma once
// A headless application for tests and tools: load a scene, step frames, press and drag, read pixels.
// Screen positions are pixels with y from the bottom, as the game's pointer reports them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace engine {

class World;

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
};

/// A copy of a drawn frame.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    /// The pixel at column x and row y counted from the bottom.
    Rgba At(int x, int y) const;
};

class Harness {
public:
    explicit Harness(int width = 540, int height = 960, bool audio = true);
    /// With the caller's options (drawing off, inline loads, a seed); always headless.
    explicit Harness(ApplicationOptions options);
    ~Harness();

    /// False when the application could not start; error() says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    Application& app() { return *app_; }
    World& world();

    bool LoadScene(const std::string& name, std::string* error = nullptr);
    void Step(int frames = 1);
    /// Steps until done() holds; false when it still does not after maxFrames frames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    /// Pointer events, delivered at the start of the next frame.
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    /// A key pressed and released in the next frame.
    void PressKey(KeyCode key);
    void TypeText(const std::string& utf8);
    void RunScript(InputScript script) { app_->SetScript(std::move(script)); }

    /// Moves a held pointer through the world from at to to, stepUnits a frame (at follows it).
    void DragWorld(Vec2& at, Vec2 to, float stepUnits = 0.15f);

    /// A world point in screen pixels through the main camera.
    Vec2 WorldToScreen(Vec2 world) const;
    /// The last frame drawn.
    FrameImage Capture() const;
    Rgba Pixel(int x, int y) const { return Capture().At(x, y); }
    bool Screenshot(const std::string& path, std::string* error = nullptr) const;

private:
    std::unique_ptr<Application> app_;
    bool ok_ = false;
    std::string error_;
};

} // namespace engine
