#pragma once
// The drawing device: an SDL renderer on a window, or a software renderer on an offscreen surface.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Graphics {
public:
    /// Draws into a window, vsync'd when asked; falls back to the software renderer.
    static std::unique_ptr<Graphics> ForWindow(SDL_Window* window, bool vsync, std::string* error = nullptr);
    /// Draws into a surface of the given size with the software renderer (headless runs, tests).
    static std::unique_ptr<Graphics> Offscreen(int width, int height, std::string* error = nullptr);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// The device drawing now (the latest one made and still alive), or null.
    static Graphics* Current();
    /// True while the device with this id exists; textures made by a gone device are dead.
    static bool IsLive(unsigned long id);

    SDL_Renderer* renderer() const { return renderer_; }
    unsigned long id() const { return id_; }
    /// Output size in pixels (window pixels on high-DPI screens, not points).
    int width() const { return width_; }
    int height() const { return height_; }
    /// Re-reads the output size; true when it changed.
    bool RefreshSize();
    bool software() const { return software_; }
    /// The surface a software renderer draws into (the offscreen one or the window's), else null.
    SDL_Surface* softwareTarget() const;
    const std::string& rendererName() const { return name_; }
    bool vsync() const { return vsync_; }

    void Clear(Color color);
    void Present();
    /// A copy of what has been drawn so far, as RGBA32 (caller frees with SDL_FreeSurface).
    SDL_Surface* ReadPixels() const;
    bool SavePNG(const std::string& path, std::string* error = nullptr) const;

private:
    Graphics() = default;
    void Register();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    void* pixels_ = nullptr; // the offscreen surface's pixels when mapped by us, not by SDL
    std::size_t pixelBytes_ = 0;
    SDL_Window* window_ = nullptr;
    unsigned long id_ = 0;
    int width_ = 0, height_ = 0;
    bool software_ = false;
    bool vsync_ = false;
    std::string name_;
};

} // namespace engine
