#pragma once
// The running program: SDL, the window (or an offscreen surface when headless), the audio device,
// the world, and the frame loop that feeds input, runs the world's frame and shows it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/InputScript.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class Graphics;
class RenderSystem;
class World;

struct ApplicationOptions {
    std::string title;
    /// Window size in screen points (the offscreen size in pixels when headless).
    int width = 540;
    int height = 960;
    /// No window, no audio device (SDL's dummy driver), a fixed frame time, no waiting.
    bool headless = false;
    bool audio = true;
    bool vsync = true;
    bool fullScreen = false;
    /// Where the window's top-left corner goes, in desktop points; centred when unset or off every display.
    bool hasPosition = false;
    int x = 0;
    int y = 0;
    /// Seconds per frame when headless.
    float fixedFrameTime = 1.0f / 60.0f;
    /// Off: the game runs but nothing is drawn or shown, except the frames a screenshot saves.
    bool render = true;
    /// A window without vsync is held near 60 frames a second; off, it runs flat out (draw benchmarks).
    bool paced = true;
    /// Resource reads and file tasks done at once on the main thread (a cached resource finishing in the
    /// same frame as a read one), so every run takes the same frames, first or later in one process.
    bool inlineLoads = false;
    /// Seeds the random numbers at start-up (a script may seed them again).
    std::optional<uint32_t> seed;
};

/// The window's place on the desktop, to be remembered between runs.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
};

class Application {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Starts SDL, the window or offscreen target, the audio device and the world; false and error on
    /// failure.
    bool Init(std::string* error = nullptr);
    /// The application running now, or null.
    static Application* Current();

    World& world() { return *world_; }
    Graphics* graphics() const { return graphics_.get(); }
    const ApplicationOptions& options() const { return options_; }
    bool headless() const { return options_.headless; }

    bool LoadScene(const std::string& name, std::string* error = nullptr);
    /// Scripted input from the next frame on; a script that names a seed reseeds the random numbers.
    void SetScript(InputScript script);
    /// Saves a PNG of a frame once it is drawn, before it is shown: the next frame, or frame atFrame.
    void RequestScreenshot(const std::string& path, int atFrame = -1);
    /// Work run at the start of the next frame, after the platform's events (tests feed input here).
    void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }

    /// One frame: events, scripted input, the world's frame, screenshots, presenting.
    void Step();
    /// Frames until a quit or until maxFrames have run (-1: no limit); false when a screenshot failed.
    bool Run(int maxFrames = -1);
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    /// Frames run so far.
    int frameCount() const { return frame_; }
    bool SetFullScreen(bool on);
    /// The window's size and position (the last windowed ones while in full screen); false headless.
    bool GetWindowPlacement(WindowPlacement& placement) const;
    /// The window's icon from a picture file (SVG or PNG); false with the reason when it cannot be read.
    bool SetWindowIcon(const std::string& file, std::string* error = nullptr);

private:
    void PumpEvents();
    void HandleWindowEvent(const SDL_Event& e);
    float NextFrameTime();

    ApplicationOptions options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Graphics> graphics_;
    RenderSystem* renderSystem_ = nullptr;
    SDL_Window* window_ = nullptr;
    unsigned sdlSystems_ = 0;
    bool ownsAudio_ = false;
    bool initialised_ = false;
    bool quit_ = false;
    WindowPlacement windowed_;
    bool screenshotFailed_ = false;
    int frame_ = 0;
    unsigned long long lastCounter_ = 0;
    InputScript script_;
    struct Shot {
        int frame;
        std::string path;
    };
    std::vector<Shot> shots_;
    std::vector<std::function<void()>> posted_;
    Application* previous_ = nullptr;
};

} // namespace engine
