// Lifeline: the game's entry point.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/StartTrace.h"
#include "engine/platform/TaskPool.h"
#include "engine/render/RasterCache.h"
#include "engine/render/Sprite.h"
#include "game/GameControl.h"
#include "game/GameControlNormal.h"
#include "game/LevelReport.h"
#include "net/AnalyticsLogger.h"
#include "net/NetManager.h"
#include "net/NetRequester.h"
#include "platform/CC_Ads.h"
#include "tool/Version.h"

namespace {

void PrintHelp() {
    std::puts("usage: lifeline [options]\n"
              "  --scene NAME        scene to start with (assets/scenes/NAME.json; default Intro)\n"
              "  --window WxH        window size in points (default 540x960)\n"
              "  --fullscreen        start in full screen (F11 toggles it)\n"
              "  --data-dir DIR      where progress and settings are kept\n"
              "  --headless          no window and no sound, a fixed 1/60 s frame time, files read\n"
              "                      at once and random numbers seeded, so runs repeat exactly\n"
              "  --no-render         run the game without drawing or showing frames (a screenshot's\n"
              "                      frame is still drawn)\n"
              "  --level NAME        play this level resource (Game/Normal/Chapter_1/Level_3) in the\n"
              "                      story scene instead of the saved selection; records nothing\n"
              "                      (in an empty data folder of its own unless --data-dir is given)\n"
              "  --seed N            seed the random numbers (headless default 1)\n"
              "  --until-end         stop when the level ends and print its result as JSON\n"
              "  --frames N          stop after N frames (headless default 300)\n"
              "  --screenshot FILE   save the last frame as PNG (the 60th without --frames)\n"
              "  --script FILE       scripted pointer and key events by frame (JSON)\n"
              "  --mute              no audio device\n"
              "  --version           the version\n"
              "  --no-ads            no rewarded videos (every offer fails at once)\n"
              "  --help              this text");
}

bool ParseSize(const std::string& text, int* w, int* h) {
    return std::sscanf(text.c_str(), "%dx%d", w, h) == 2 && *w > 0 && *h > 0;
}

// The window's place between runs, kept in the preferences.
const char* const prefWindowX = "WindowX";
const char* const prefWindowY = "WindowY";
const char* const prefWindowWidth = "WindowWidth";
const char* const prefWindowHeight = "WindowHeight";
const char* const prefWindowFullScreen = "WindowFullScreen";

void RestoreWindow(engine::ApplicationOptions& options, bool sizeGiven, bool fullScreenGiven) {
    using engine::Prefs;
    if (!sizeGiven && Prefs::HasKey(prefWindowWidth) && Prefs::HasKey(prefWindowHeight)) {
        const int w = Prefs::GetInt(prefWindowWidth), h = Prefs::GetInt(prefWindowHeight);
        // A size nobody could have dragged the window to is a damaged preference.
        if (w >= 200 && h >= 200 && w <= 16384 && h <= 16384) {
            options.width = w;
            options.height = h;
        } else {
            engine::Log::Warning(engine::Str("prefs: window size ", w, "x", h, " ignored"));
        }
    }
    if (!sizeGiven && Prefs::HasKey(prefWindowX) && Prefs::HasKey(prefWindowY)) {
        options.hasPosition = true;
        options.x = Prefs::GetInt(prefWindowX);
        options.y = Prefs::GetInt(prefWindowY);
    }
    if (!fullScreenGiven) options.fullScreen = Prefs::GetInt(prefWindowFullScreen, 0) == 1;
}

// How fast the frames run once a level is playing, apart from the start-up before it (a headless run is
// judged by this; start-up is measured on its own).
class SimulationClock {
public:
    /// Called after every frame.
    void AfterFrame(int frame) {
        if (readyFrame_ >= 0) return;
        auto* control = Tarnwick::Game::GameControl::Instance();
        if (!control || control->State() != Tarnwick::Game::GameState::Run) return;
        readyFrame_ = frame;
        readyAt_ = std::chrono::steady_clock::now();
    }
    void Report(int lastFrame, float frameTime) const {
        if (readyFrame_ < 0) return;
        const int frames = lastFrame - readyFrame_;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - readyAt_).count();
        char line[160];
        std::snprintf(
            line, sizeof line,
            "simulation: %d frames after the level was ready (frame %d) in %.3f s, %.1f us a frame, "
            "%.0fx real time",
            frames, readyFrame_, wall, frames > 0 ? wall * 1e6 / frames : 0.0,
            wall > 0 ? frames * static_cast<double>(frameTime) / wall : 0.0);
        engine::Log::Info(line);
    }

private:
    int readyFrame_ = -1;
    std::chrono::steady_clock::time_point readyAt_;
};

void RememberWindow(const engine::Application& app) {
    engine::WindowPlacement place;
    if (!app.GetWindowPlacement(place)) return;
    using engine::Prefs;
    Prefs::SetInt(prefWindowX, place.x);
    Prefs::SetInt(prefWindowY, place.y);
    Prefs::SetInt(prefWindowWidth, place.width);
    Prefs::SetInt(prefWindowHeight, place.height);
    Prefs::SetInt(prefWindowFullScreen, place.fullScreen ? 1 : 0);
}

// Sanitizer builds end the ordinary way, so the leak check sees the whole teardown.
#if defined(__SANITIZE_ADDRESS__)
#define LIFELINE_FULL_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define LIFELINE_FULL_TEARDOWN 1
#endif
#endif

// A headless run ends without taking the world and every cache apart object by object: the process
// gives all of it back at once. What reaches the disk goes first, as the ordinary exit would do it:
// the scratch folder is removed and the file tasks end the way the pool's own shutdown ends them
// (queued ones cancelled, a running one finished; saves are atomic either way).
template <typename Scratch>
void EndHeadlessRun(int code, Scratch& scratch) {
#ifdef LIFELINE_FULL_TEARDOWN
    (void)code;
    (void)scratch;
#else
    scratch.Remove();
    engine::TaskPool::Shared().Shutdown();
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

} // namespace

int main(int argc, char** argv) {
    engine::StartTrace::Mark("main");
    engine::Paths::SetApplicationName("lifeline");
    // Rasterised sprites are kept between runs in the user's cache folder.
    engine::RasterCache::SetDirectory(engine::RasterCache::DefaultDirectory());
    engine::DeviceFacts::SetInstance(
        std::make_unique<engine::DesktopDeviceFacts>(KTool::ApplicationVersion(), "lifeline"));
    engine::ApplicationOptions options;
    options.title = "Lifeline";
    std::string scene = "Intro", screenshot, script;
    bool sizeGiven = false, fullScreenGiven = false;
    int frames = -1;
    bool untilEnd = false, dataDirGiven = false, sceneGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "lifeline: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--version") {
            std::printf("lifeline %s\n", KTool::ApplicationVersion());
            return 0;
        } else if (a == "--scene") {
            scene = next();
            sceneGiven = true;
        } else if (a == "--window") {
            std::string size = next();
            if (!ParseSize(size, &options.width, &options.height)) {
                std::fprintf(stderr, "lifeline: --window wants WIDTHxHEIGHT, got %s\n", size.c_str());
                return 2;
            }
            sizeGiven = true;
        } else if (a == "--fullscreen") {
            options.fullScreen = true;
            fullScreenGiven = true;
        } else if (a == "--data-dir") {
            engine::Paths::SetDataDir(next());
            dataDirGiven = true;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--frames") {
            frames = std::atoi(next().c_str());
        } else if (a == "--screenshot") {
            screenshot = next();
        } else if (a == "--script") {
            script = next();
        } else if (a == "--no-ads") {
            CC_Ads::SetProviderFactory([] { return std::make_unique<NoRewardedVideoProvider>(); });
        } else if (a == "--no-render") {
            options.render = false;
        } else if (a == "--level") {
            Tarnwick::Game::GameControlNormal::SetLevelOverride(next());
        } else if (a == "--seed") {
            options.seed = static_cast<uint32_t>(std::strtoul(next().c_str(), nullptr, 10));
        } else if (a == "--until-end") {
            untilEnd = true;
        } else if (a == "--mute") {
            options.audio = false;
        } else {
            std::fprintf(stderr, "lifeline: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }
    if (frames < 0 && !screenshot.empty()) frames = 60;
    if (frames < 0 && options.headless) frames = untilEnd ? 60 * 600 : 300;
    if (options.headless) {
        options.inlineLoads = true;
        if (!options.seed) options.seed = 1;
    }
    // A level is played in the story scene, straight away.
    if (!Tarnwick::Game::GameControlNormal::LevelOverride().empty() && !sceneGiven) scene = "Story";
    // A level played on its own records nothing; an empty data folder of its own also makes its start
    // take the same frames on every run (reading an existing progress file takes other frames).
    std::string scratch;
    if (!Tarnwick::Game::GameControlNormal::LevelOverride().empty() && !dataDirGiven) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lifeline-level-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            scratch = pattern;
            engine::Paths::SetDataDir(scratch);
        }
    }
    struct RemoveScratch {
        std::string& dir;
        ~RemoveScratch() { Remove(); }
        void Remove() {
            std::error_code ec;
            if (!dir.empty()) std::filesystem::remove_all(dir, ec);
            dir.clear();
        }
    } removeScratch{scratch};

    // Scripted and headless runs are reproducible: they neither read nor change the remembered window.
    const bool remember = !options.headless && screenshot.empty() && script.empty();
    if (remember) RestoreWindow(options, sizeGiven, fullScreenGiven);
    engine::Application app(options);
    std::string error;
    if (!app.Init(&error)) return 1;
    // An installed copy reads share/lifeline beside its bin/; a build reads the source and build folders.
    if (std::string installed = engine::Paths::InstalledDataDir("scenes"); !installed.empty())
        engine::Resources::SetRoots({installed});
    std::string roots;
    for (const auto& root : engine::Resources::Roots()) roots += (roots.empty() ? "" : ", ") + root;
    engine::Log::Info("assets from " + roots);
    if (!script.empty()) {
        engine::InputScript events;
        if (!engine::InputScript::Load(script, &events, &error)) {
            engine::Log::Error(error);
            return 1;
        }
        app.SetScript(std::move(events));
    }
    if (std::string why; !app.SetWindowIcon(
            engine::Resources::Resolve(typeid(engine::Sprite), "sprites/ui/AppIcon.svg"), &why))
        engine::Log::Warning("window icon: " + why);
    engine::StartTrace::Mark("window icon set");
    // The telemetry client lives for the whole run; with no server configured it stays silent.
    VantorNetWork::NetRequester::Instance();
    VantorNetWork::AnalyticsLogger::Instance();
    engine::StartTrace::Mark("web client and telemetry started");
    if (!app.LoadScene(scene)) return 1;
    engine::StartTrace::Mark("scene " + scene + " built");
    if (!screenshot.empty()) app.RequestScreenshot(screenshot, frames);
    bool ok = true;
    SimulationClock clock;
    if (untilEnd) {
        Tarnwick::Game::LevelReport report;
        while (!app.quitRequested() && (frames < 0 || app.frameCount() < frames)) {
            app.Step();
            clock.AfterFrame(app.frameCount());
            report = Tarnwick::Game::LevelReport::Read();
            if (report.ended) break;
        }
        // A screenshot asked for later than the end shows the end instead.
        if (!screenshot.empty() && app.frameCount() < frames) {
            app.RequestScreenshot(screenshot);
            app.Step();
        }
        std::printf("%s\n", report.ToJson().c_str());
        std::fflush(stdout);
    } else {
        while (!app.quitRequested() && (frames < 0 || app.frameCount() < frames)) {
            ok = app.Run(app.frameCount() + 1);
            clock.AfterFrame(app.frameCount());
        }
    }
    if (options.headless) clock.Report(app.frameCount(), options.fixedFrameTime);
    if (remember) RememberWindow(app);
    engine::Log::Info(engine::Str("ran ", app.frameCount(), " frames of ", scene));
    VantorNetWork::NetManager::Shutdown(); // play messages still waiting are written for the next run
    // Only a run that added rasters can have grown the folder (a headless run draws nothing and adds none).
    if (engine::RasterCache::writes() > 0) engine::RasterCache::Trim(engine::RasterCache::defaultMaxBytes);
    if (options.headless) EndHeadlessRun(ok ? 0 : 1, removeScratch);
    return ok ? 0 : 1;
}
