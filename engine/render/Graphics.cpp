/*
 * Creates an SDL renderer for a window or an offscreen surface and keeps a list of the devices
 * alive. Both factories end in Register, which gives the device its id, reads its name and size
 * and adds it to the list. Current returns the last entry, and IsLive lets holders of an id find
 * out whether their device still exists. A factory that fails returns null, and the destructor
 * then releases whatever had been made so far.
 */
#include "engine/render/Graphics.h"

#include <SDL.h>

#ifdef __unix__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageLibrary.h"

namespace engine {
namespace {

// Never freed: cached sprites ask about their textures' device during static destruction.
std::vector<Graphics*>& Live() {
    static auto* live = new std::vector<Graphics*>();
    return *live;
}

unsigned long nextId = 1;

// Clamps, then rounds to the nearest step by adding a half: 0.5 becomes 127.5 + 0.5 = 128, and
// values above 1 stay at 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

} // namespace

void Graphics::Register() {
    // Ids count up from 1 and are not handed on when a device dies, so an old id cannot match a
    // newer device; 0 marks one that was not registered.
    id_ = nextId++;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        name_ = info.name ? info.name : "";
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RefreshSize();
    Live().push_back(this);
}

std::unique_ptr<Graphics> Graphics::ForWindow(SDL_Window* window, bool vsync, std::string* error) {
    std::unique_ptr<Graphics> g(new Graphics());
    g->window_ = window;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    g->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!g->renderer_) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        g->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!g->renderer_) {
        if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // Asked of the finished renderer rather than copied from the argument, since the driver may
    // refuse vsync and the software fallback does not request it.
    g->vsync_ = SDL_GetRendererInfo(g->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    g->Register();
    return g;
}

std::unique_ptr<Graphics> Graphics::Offscreen(int width, int height, std::string* error) {
    std::unique_ptr<Graphics> g(new Graphics());
#ifdef __unix__
    // SDL clears the pixels of a surface it allocates, touching every page of it, though a headless run
    // without drawing never looks at them. Fresh anonymous pages read as zero and cost nothing until drawn.
    if (width > 0 && height > 0) {
        // Four bytes per ARGB8888 pixel with no padding between rows: a width of 640 gives a pitch
        // of 2560.
        const int pitch = width * 4;
        const size_t bytes = static_cast<size_t>(pitch) * static_cast<size_t>(height);
        void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pixels != MAP_FAILED) {
            g->target_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch,
                                                            SDL_PIXELFORMAT_ARGB8888);
            if (g->target_) {
                // Recorded only once a surface uses the mapping. SDL does not own pixels passed in
                // this way, so the destructor has to unmap them.
                g->pixels_ = pixels;
                g->pixelBytes_ = bytes;
            } else {
                munmap(pixels, bytes);
            }
        }
    }
    // Reached with no target when the mapping or its surface failed; SDL then allocates the pixels
    // itself.
    if (!g->target_)
#endif
        g->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!g->target_) {
        if (error) *error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    g->renderer_ = SDL_CreateSoftwareRenderer(g->target_);
    if (!g->renderer_) {
        if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    g->Register();
    return g;
}

Graphics::~Graphics() {
    // A device whose factory failed was not registered, so nothing is removed here, and the null
    // checks below skip what it lacks.
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The renderer frees every texture it made; Texture checks IsLive before touching its own.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    // The order matters: the software renderer draws into the surface and the surface points into
    // the mapping, so each goes before what it uses.
    if (target_) SDL_FreeSurface(target_);
#ifdef __unix__
    if (pixels_) munmap(pixels_, pixelBytes_);
#endif
}

SDL_Surface* Graphics::softwareTarget() const {
    if (!software_) return nullptr;
    // The offscreen surface comes first; a window's surface is looked up on each call, as SDL may
    // replace it when the window is resized.
    if (target_) return target_;
    return window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

Graphics* Graphics::Current() { return Live().empty() ? nullptr : Live().back(); }

bool Graphics::IsLive(unsigned long id) {
    for (Graphics* g : Live())
        if (g->id_ == id) return true;
    return false;
}

bool Graphics::RefreshSize() {
    int w = 0, h = 0;
    // When the renderer cannot tell its size, an offscreen device takes that of its surface.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && target_) {
        w = target_->w;
        h = target_->h;
    }
    bool changed = w != width_ || h != height_;
    width_ = w;
    height_ = h;
    return changed;
}

void Graphics::Clear(Color color) {
    // Lifts the clip left by earlier drawing, which would otherwise cut the new frame's draws as
    // well.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderClear(renderer_);
}

void Graphics::Present() { SDL_RenderPresent(renderer_); }

// Call it before Present, after which SDL no longer guarantees the back buffer's contents. The
// size comes from the last RefreshSize.
SDL_Surface* Graphics::ReadPixels() const {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        Log::Error(std::string("cannot read the frame's pixels: ") + SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool Graphics::SavePNG(const std::string& path, std::string* error) const {
    SDL_Surface* pixels = ReadPixels();
    if (!pixels) {
        if (error) *error = "cannot read the frame";
        return false;
    }
    bool ok = ImageLibrary::WritePng(pixels, path.c_str()) == 0;
    if (!ok && error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
    SDL_FreeSurface(pixels);
    return ok;
}

} // namespace engine
