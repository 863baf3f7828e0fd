#pragma once
// The screen the game draws on: its size in pixels, density and full-screen state.
#include <functional>

namespace engine {

class Screen {
public:
    /// Drawable size in pixels (device pixels on high-DPI screens).
    static int width() { return width_; }
    static int height() { return height_; }
    /// Dots per inch, 96 when the system does not say.
    static float dpi() { return dpi_; }
    static bool fullScreen() { return fullScreen_; }
    /// Asks the window to enter or leave full screen; takes effect when the platform allows.
    static void SetFullScreen(bool on);

    /// The platform layer reports the current drawable size here (tests set it directly).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 96.0f; }
    /// Installed by the window owner: carries out SetFullScreen and reports the outcome.
    static void SetFullScreenHandler(std::function<bool(bool)> handler);

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 96.0f;
    static inline bool fullScreen_ = false;
};

} // namespace engine
