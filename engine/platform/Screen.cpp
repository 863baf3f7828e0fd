/*
 * Keeps the screen's size and full-screen flag; once a handler is installed, the flag changes only
 * when it returns true.
 */
#include "engine/platform/Screen.h"

namespace engine {
namespace {

std::function<bool(bool)>& Handler() {
    static std::function<bool(bool)> handler;
    return handler;
}

} // namespace

void Screen::SetFullScreen(bool on) {
    if (Handler()) {
        if (Handler()(on)) fullScreen_ = on;
    } else {
        fullScreen_ = on;
    }
}

void Screen::SetSize(int width, int height) {
    // Zero or negative sizes become 1, so dividing by either is defined.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void Screen::SetFullScreenHandler(std::function<bool(bool)> handler) { Handler() = std::move(handler); }

} // namespace engine
