/*
 * Brings up SDL, a window or an offscreen target, the sound and the world, then drives them one
 * frame at a time. Init has to succeed before Step does anything; Run repeats Step until a quit or
 * a frame limit. Within a step, control passes from window and input events to the script, posted
 * work and web requests, then to the world's frame, and last to screenshots and presenting. The
 * frame counter ties these together: the script is applied by it and the waiting screenshots are
 * matched against it.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/audio/AudioDevice.h"
#include "engine/core/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StartTrace.h"
#include "engine/platform/TaskPool.h"
#include "engine/platform/WebClient.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

// To the background: components pause and start their saves, the sound stops, and the saves get a moment
// to reach the disk before the system may freeze or end the process. Back: sound, then components.
void EnterBackground(World& world, bool background) {
    // The audio device's suspended flag doubles as the record of which state the program is in.
    // Minimising and the mobile background event can both report one change, and the second then
    // sends no second pause.
    if (background == AudioDevice::isSuspended()) return;
    if (background) {
        world.SendApplicationPause(true);
        AudioDevice::SetSuspended(true);
        TaskPool::Shared().WaitIdle(std::chrono::seconds(1));
    } else {
        AudioDevice::SetSuspended(false);
        world.SendApplicationPause(false);
    }
}

} // namespace

namespace {

// The application constructed last. Each one keeps the one before it in previous_ and puts it back
// when destroyed, so nested applications must end in the reverse order of their construction.
Application* current = nullptr;

// Frames whose steps the start trace shows.
constexpr int tracedFrames = 12;

} // namespace

Application::Application(ApplicationOptions options) : options_(std::move(options)), previous_(current) {
    current = this;
}

Application::~Application() {
    // Objects go first: their sources and textures still talk to the devices.
    world_.reset();
    // Made for window_, so it is released while that window still exists.
    graphics_.reset();
    if (window_) {
        // The handler captured this object; clearing it keeps a later full screen request from
        // reaching a destroyed application.
        Screen::SetFullScreenHandler(nullptr);
        SDL_DestroyWindow(window_);
    }
    if (ownsAudio_) AudioDevice::Close();
    // SDL counts the users of each subsystem, so this gives back only what Init took. The value is
    // still 0 when SDL did not start.
    if (sdlSystems_) SDL_QuitSubSystem(sdlSystems_);
    current = previous_;
}

Application* Application::Current() { return current; }

// A repeated call after success changes nothing. A failure returns at once and leaves what was
// already made to the destructor; initialised_ is set only at the end, so Step does nothing after
// a failed start.
bool Application::Init(std::string* error) {
    if (initialised_) return true;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Log::Error(why);
        return false;
    };
    // A finger is the pointer: SDL turns the first touch into mouse events, not the other way round.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Android's back button then arrives as a key event instead of leaving the program.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // A save killed midway leaves its temporary behind; nothing else ever removes it.
    if (int stale = Files::RemoveStaleTemporaries(Paths::DataDir(), Files::staleTemporaryAge))
        Log::Info(Str("removed ", stale, " temporary files left by interrupted saves"));
    // Headless leaves video out, so a run needs no display.
    unsigned systems = SDL_INIT_EVENTS | SDL_INIT_TIMER | (options_.headless ? 0u : SDL_INIT_VIDEO);
    StartTrace::Mark("application: stale saves checked");
    if (SDL_InitSubSystem(systems) != 0) return fail(std::string("cannot start SDL: ") + SDL_GetError());
    sdlSystems_ = systems;
    StartTrace::Mark("application: SDL started");

    std::string why;
    if (options_.headless) {
        graphics_ = Graphics::Offscreen(options_.width, options_.height, &why);
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options_.fullScreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
        int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
        if (options_.hasPosition) {
            // A remembered place on a display that has since gone would open the window out of sight.
            const SDL_Rect wanted{options_.x, options_.y, options_.width, options_.height};
            // The old place is used only if some display shows at least 64 x 64 of it. With usable
            // bounds of 1920 x 1040 from (0, 0), a 540 x 960 window at (1800, 100) overlaps by 120
            // x 940 and keeps its place; at (1900, 100) only 20 columns are left, and unless
            // another display shows enough of it the window is centred.
            for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
                SDL_Rect bounds, overlap;
                if (SDL_GetDisplayUsableBounds(d, &bounds) == 0 &&
                    SDL_IntersectRect(&wanted, &bounds, &overlap) && overlap.w >= 64 && overlap.h >= 64) {
                    x = options_.x;
                    y = options_.y;
                    break;
                }
            }
        }
        window_ = SDL_CreateWindow(options_.title.c_str(), x, y, options_.width, options_.height, flags);
        if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
        StartTrace::Mark("application: window open");
        graphics_ = Graphics::ForWindow(window_, options_.vsync, &why);
        StartTrace::Mark("application: renderer made");
        // Read back because x and y may hold SDL's placeholder for "centred" rather than real
        // coordinates.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        // Taken from the options, as a window opened in full screen would report the display's
        // size instead.
        windowed_.width = options_.width;
        windowed_.height = options_.height;
        Screen::SetFullScreenHandler([this](bool on) { return SetFullScreen(on); });
        float dpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0)
            Screen::SetDpi(dpi);
    }
    if (!graphics_) return fail(why);
    Screen::SetSize(graphics_->width(), graphics_->height());

    // A device that is already open is used as it is: ownsAudio_ stays false and the destructor
    // leaves it open.
    if (options_.audio && !AudioDevice::isOpen()) {
        if (!options_.headless) {
            // The system's device opens while the first scene loads; the first sound waits for it.
            AudioDevice::OpenInBackground();
            ownsAudio_ = true;
        } else if (AudioDevice::Open(true, &why)) {
            ownsAudio_ = true;
        } else {
            Log::Warning(why + "; running without sound");
        }
    }

    StartTrace::Mark("application: audio device asked for");
    Time::Reset();
    Input::Reset();
    if (options_.seed) Random::InitState(*options_.seed);
    if (options_.inlineLoads) {
        Resources::SetInlineReads(true);
        TaskPool::Shared().SetInline(true);
    }
    world_ = std::make_unique<World>();
    // A borrowed pointer into the world, good only as long as world_ lives.
    renderSystem_ = &world_->Subsystem<RenderSystem>();
    initialised_ = true;
    StartTrace::Mark("application: world made");
    Log::Info(Str("drawing with ", graphics_->rendererName(), " at ", graphics_->width(), "x",
                  graphics_->height(), options_.headless ? " (headless)" : ""));
    return true;
}

bool Application::LoadScene(const std::string& name, std::string* error) {
    return SceneManager::LoadScene(name, error);
}

// Step applies the script with the application's own frame count, which does not restart here: a
// script set after 100 frames is first applied with frame 101.
void Application::SetScript(InputScript script) {
    if (script.seed()) Random::InitState(*script.seed());
    script_ = std::move(script);
}

// Frames count from 1: asked after 5 frames have run, the default picks frame 6. A given number
// must not have passed already, since Step looks for an exact match.
void Application::RequestScreenshot(const std::string& path, int atFrame) {
    shots_.push_back({atFrame < 0 ? frame_ + 1 : atFrame, path});
}

bool Application::SetFullScreen(bool on) {
    if (!window_) return false;
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

// windowed_ never records full screen itself, so that flag is read from the window at the time of
// the call.
bool Application::GetWindowPlacement(WindowPlacement& placement) const {
    if (!window_) return false;
    placement = windowed_;
    placement.fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return true;
}

// Without a window there is nothing to set, and that counts as success. A vector icon is looked up
// in the raster cache first; on a miss, or for other pictures, the bytes are decoded here.
bool Application::SetWindowIcon(const std::string& file, std::string* error) {
    if (!window_) return true;
    std::string bytes;
    if (!AssetFile::Read(file, bytes)) {
        if (error) *error = file + ": cannot read it";
        return false;
    }
    // Rasterising a vector icon takes longer than opening the window, so its pixels are kept between runs
    // like the sprites'.
    const std::optional<std::pair<int, int>> size = SvgPixelSize(bytes);
    const uint64_t hash = size ? RasterCache::SourceHash(bytes) : 0;
    SDL_Surface* icon = size ? RasterCache::Load(file, hash, size->first) : nullptr;
    if (!icon) {
        // SDL reads straight from bytes without copying them, so the string has to outlive the
        // decoding.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        icon = rw ? ImageLibrary::Decode(rw, true) : nullptr;
        if (!icon) {
            if (error) *error = file + ": " + IMG_GetError();
            return false;
        }
        // The cache is asked by the width SvgPixelSize gave, so a picture that came out at another
        // width is not stored.
        if (size && icon->w == size->first) RasterCache::Store(file, hash, icon->w, icon);
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon.
    SDL_FreeSurface(icon);
    return true;
}

void Application::HandleWindowEvent(const SDL_Event& e) {
    // The windowed place is what a later run restores, so full screen and maximising do not count.
    const bool windowed =
        window_ && !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED));
    switch (e.window.event) {
    case SDL_WINDOWEVENT_MOVED:
        if (windowed) SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The order matters: Screen takes its size from graphics_, in pixels, while windowed_
        // keeps the window's size in points.
        graphics_->RefreshSize();
        Screen::SetSize(graphics_->width(), graphics_->height());
        if (windowed) SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        world_->SendApplicationFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        world_->SendApplicationFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        EnterBackground(*world_, true);
        break;
    // SDL also sends this when a maximised window goes back to normal; the sound is not suspended
    // then, and EnterBackground returns at once.
    case SDL_WINDOWEVENT_RESTORED:
        EnterBackground(*world_, false);
        break;
    default:
        break;
    }
}

void Application::PumpEvents() {
    // Window coordinates are points; the game works in pixels.
    float sx = 1.0f, sy = 1.0f;
    // A 540-point-wide window drawn 1080 pixels wide gives sx = 2, so a click at x = 100 counts as
    // pixel 200. Headless, or with an empty window, the scale stays 1.
    if (window_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w > 0 && h > 0) {
            sx = static_cast<float>(graphics_->width()) / static_cast<float>(w);
            sy = static_cast<float>(graphics_->height()) / static_cast<float>(h);
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Only a flag: the current step still finishes its frame, and Run stops before the
            // next.
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            EnterBackground(*world_, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            EnterBackground(*world_, false);
            break;
        case SDL_KEYDOWN:
            // Ignoring repeats keeps a held F11 from switching back and forth.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                Screen::SetFullScreen(!Screen::fullScreen());
                break;
            }
            Input::ProcessEvent(e, sx, sy);
            break;
        default:
            Input::ProcessEvent(e, sx, sy);
            break;
        }
    }
}

// To be called once a frame, because each call in a window moves lastCounter_ on. The first call
// has nothing to measure from and returns 1/60; after that, 20,000 ticks at a frequency of
// 1,000,000 a second give 0.02.
float Application::NextFrameTime() {
    if (options_.headless) return options_.fixedFrameTime;
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = lastCounter_ ? static_cast<float>(now - lastCounter_) /
                                  static_cast<float>(SDL_GetPerformanceFrequency())
                            : 1.0f / 60.0f;
    lastCounter_ = now;
    return dt;
}

void Application::Step() {
    if (!initialised_) return;
    if (StartTrace::enabled() && frame_ < tracedFrames)
        StartTrace::Mark(Str("frame ", frame_ + 1, " begins"));
    Uint64 started = SDL_GetPerformanceCounter();
    Input::BeginFrame();
    PumpEvents();
    // The size follows the renderer's own view of it, which changes with the window's size events.
    if (Screen::width() != graphics_->width() || Screen::height() != graphics_->height())
        Screen::SetSize(graphics_->width(), graphics_->height());
    // Counted before the script, the posted work and the world run, so all of them see the number
    // of the frame in progress.
    ++frame_;
    // Apply returns the paths of screenshots due now; tagged with this frame, they are saved
    // further down in the same step.
    for (auto& path : script_.Apply(frame_, Screen::height())) shots_.push_back({frame_, path});
    // Moved to a local first: a function that posts more work then adds it to posted_ for the next
    // frame instead of growing the list being walked.
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& fn : posted) fn();
    WebClient::Instance()->Pump();
    // Headless frames have a fixed length; letting background reads finish first makes a run take the
    // same frames however busy the machine is.
    if (options_.headless) {
        Resources::WaitForReads(std::chrono::seconds(2));
        TaskPool::Shared().WaitIdle(std::chrono::seconds(2));
    }

    // Without drawing, only a frame that a screenshot saves is drawn.
    const bool drawing = options_.render || std::any_of(shots_.begin(), shots_.end(),
                                                        [this](const Shot& s) { return s.frame == frame_; });
    renderSystem_->SetDrawing(drawing);
    world_->Frame(NextFrameTime());

    // Saving comes before Present, after which SDL no longer guarantees what the back buffer
    // holds. The index stays put after an erase, because the next entry slides into its place:
    // with shots for frames 7, 7 and 9 at frame 7, index 0 is erased twice and then skipped once.
    for (size_t i = 0; i < shots_.size();) {
        if (shots_[i].frame != frame_) {
            ++i;
            continue;
        }
        std::string why;
        if (graphics_->SavePNG(shots_[i].path, &why)) {
            Log::Info("saved " + shots_[i].path);
        } else {
            Log::Error(why);
            // The run goes on; the failure shows in what Run returns.
            screenshotFailed_ = true;
        }
        shots_.erase(shots_.begin() + static_cast<long>(i));
    }
    const double presenting = StartTrace::enabled() && frame_ <= tracedFrames ? StartTrace::Now() : 0;
    if (drawing) graphics_->Present();
    if (presenting > 0)
        StartTrace::Mark(Str("frame ", frame_, " presented (",
                             static_cast<int>(StartTrace::Now() - presenting), " ms in present)"));

    // Without vsync a window would spin; hold it near 60 frames a second.
    if (!options_.headless && options_.paced && !graphics_->vsync()) {
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - started) /
                       static_cast<double>(SDL_GetPerformanceFrequency());
        // Measured from the top of the step, so events and drawing count. After 5 ms of work 11.67
        // ms remain, cut to a delay of 11.
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
}

// The limit counts frames over the application's whole life: Run(10) after 4 steps runs 6 more.
// Init must have succeeded, since a step without it does not advance frame_.
bool Application::Run(int maxFrames) {
    while (!quit_ && (maxFrames < 0 || frame_ < maxFrames)) Step();
    return !screenshotFailed_;
}

} // namespace engine
