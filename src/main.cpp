// Lifeline: the game's entry point.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

void PrintHelp() {
    std::puts("usage: lifeline [options]\n"
              "  --scene NAME     scene to start with (assets/scenes/NAME.json)\n"
              "  --headless       no window, fixed frame time\n"
              "  --frames N       stop after N frames\n"
              "  --help           this text");
}

} // namespace

int main(int argc, char** argv) {
    std::string scene = "Demo";
    int frames = -1;
    bool headless = false;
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
        } else if (a == "--scene") {
            scene = next();
        } else if (a == "--frames") {
            frames = std::atoi(next().c_str());
        } else if (a == "--headless") {
            headless = true;
        } else {
            std::fprintf(stderr, "lifeline: unknown option %s (see --help)\n", a.c_str());
            return 2;
        }
    }
    engine::World world;
    if (!engine::SceneManager::LoadScene(scene)) return 1;
    if (frames < 0) frames = headless ? 300 : 600;
    for (int f = 0; f < frames; ++f) world.Frame(1.0f / 60.0f);
    engine::Log::Info(engine::Str("ran ", frames, " frames of ", scene));
    return 0;
}
