/*
 * Drives a headless Application the way a player would, one frame at a time. Both constructors
 * start it at once and keep the result in ok_ and error_, which the caller checks before going on.
 * Input is posted to the application rather than applied directly, so it takes effect only with a
 * following Step. Capture copies the drawn pixels into a FrameImage that no longer depends on the
 * renderer.
 */
#include "engine/platform/Harness.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace engine {

Rgba FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Rows are stored from the top while y counts from the bottom: in an image 960 high, y = 0
    // reads row 959.
    size_t row = static_cast<size_t>(height - 1 - y);
    const uint8_t* p = rgba.data() + (row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Harness::Harness(int width, int height, bool audio) {
    ApplicationOptions o;
    o.width = width;
    o.height = height;
    o.headless = true;
    o.audio = audio;
    app_ = std::make_unique<Application>(o);
    ok_ = app_->Init(&error_);
}

Harness::Harness(ApplicationOptions options) {
    options.headless = true;
    app_ = std::make_unique<Application>(options);
    ok_ = app_->Init(&error_);
}

Harness::~Harness() = default;

World& Harness::world() { return app_->world(); }

bool Harness::LoadScene(const std::string& name, std::string* error) { return app_->LoadScene(name, error); }

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Step();
}

bool Harness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        app_->Step();
    }
    // Asked once more, because the last step may have fulfilled the condition; with maxFrames at 0
    // this is the only check.
    return done();
}

void Harness::DragWorld(Vec2& at, Vec2 to, float stepUnits) {
    // The loop ends only within 1e-4 of the goal, so stepUnits has to bring at closer each time.
    while (Vec2::Distance(at, to) > 1e-4f) {
        at = Vec2::MoveTowards(at, to, stepUnits);
        // Converted anew for each frame, so a camera that moves during the drag is taken into
        // account.
        PointerMove(WorldToScreen(at));
        app_->Step();
    }
}

void Harness::PointerDown(Vec2 screen) {
    app_->Post([screen] { Input::PointerDown(screen); });
}
void Harness::PointerMove(Vec2 screen) {
    app_->Post([screen] { Input::PointerMove(screen); });
}
void Harness::PointerUp(Vec2 screen) {
    app_->Post([screen] { Input::PointerUp(screen); });
}
void Harness::PressKey(KeyCode key) {
    app_->Post([key] {
        Input::KeyDown(key);
        Input::KeyUp(key);
    });
}
void Harness::TypeText(const std::string& utf8) {
    app_->Post([utf8] { Input::Text(utf8); });
}

Vec2 Harness::WorldToScreen(Vec2 world) const {
    Camera* cam = Camera::main();
    if (!cam) return world;
    Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

FrameImage Harness::Capture() const {
    FrameImage image;
    Graphics* g = app_->graphics();
    if (!g) return image;
    SDL_Surface* s = g->ReadPixels();
    if (!s) return image;
    image.width = s->w;
    image.height = s->h;
    image.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
    // Copied row by row because a surface row may be padded: pitch can exceed w * 4, while the
    // copy is packed.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4,
                    static_cast<const uint8_t*>(s->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return image;
}

bool Harness::Screenshot(const std::string& path, std::string* error) const {
    Graphics* g = app_->graphics();
    if (!g) {
        if (error) *error = "no frame to save";
        return false;
    }
    return g->SavePNG(path, error);
}

} // namespace engine
