// The story played level after level, headless, the way a player who wins would: each level by the
// playtester's saved play (tools/playtest/plays), its events counted from the level's start.
// Reports the heap in use after the first hundred levels and after the last; under LeakSanitizer
// nothing may be left at the end.
//   soak_story [LEVELS [PLAYS_DIR]]        (default 300 and the shipped plays)
#include <sanitizer/allocator_interface.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/GameData.h"
#include "data/GameNormalLevel.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Harness.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Paths.h"
#include "game/GameControl.h"

namespace {

using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;

bool Running() { return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run; }

engine::ApplicationOptions SoakOptions() {
    engine::ApplicationOptions o;
    o.width = 540; // the saved plays' screen
    o.height = 960;
    o.headless = true;
    o.audio = false;
    o.render = false;
    o.inlineLoads = true;
    o.seed = 1;
    return o;
}

class Player {
public:
    Player(engine::Harness& harness, std::string plays) : h(harness), playsDir(std::move(plays)) {}

    /// The story scene loaded afresh on the level, as a player who comes back from the home screen gets it.
    bool Start(int level) {
        Tarnwick::Data::GameData::Instance()->GameNormal().Hack_OpenLevel(level);
        std::string error;
        if (!h.LoadScene("Story", &error)) {
            std::fprintf(stderr, "soak: %s\n", error.c_str());
            return false;
        }
        return h.StepUntil(Running, 1200);
    }

    /// Plays the level's saved play from now (the level just started); true when the level was won.
    bool Play(int level) {
        auto* data = Tarnwick::Data::GameData::Instance();
        const std::string resource = data->GameNormal().LevelPrefabPath(level);
        std::ifstream in(playsDir + "/" + resource + ".json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        engine::Json play = engine::Json::parse(text.str(), nullptr, false);
        if (!in || !play.is_object() || !play.contains("events")) {
            std::fprintf(stderr, "soak: no saved play for %s in %s\n", resource.c_str(), playsDir.c_str());
            return false;
        }
        // The events move to this level's start; the seed is the program's, set once.
        const int delay = h.app().frameCount() - play.value("start", 0);
        play.erase("seed");
        for (auto& e : play["events"]) e["frame"] = e["frame"].get<int>() + delay;
        engine::InputScript script;
        std::string error;
        if (!engine::InputScript::Parse(play.dump(), &script, &error)) {
            std::fprintf(stderr, "soak: %s: %s\n", resource.c_str(), error.c_str());
            return false;
        }
        const int last = script.lastFrame();
        h.RunScript(std::move(script));
        h.StepUntil([&] { return GameControl::Instance()->State() == GameState::End; },
                    last - h.app().frameCount() + 60 * 30);
        h.Step(5);
        auto* record = data->GameNormal().GetDataLevel(level);
        return record && record->Star() > 0;
    }

private:
    engine::Harness& h;
    std::string playsDir;
};

} // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const std::string plays = argc > 2 ? argv[2] : LIFELINE_PLAYS_DIR;
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    std::string dir = (std::filesystem::temp_directory_path() / "lifeline-soak-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return 2;
    engine::Paths::SetDataDir(dir);

    int wins = 0, played = 0;
    size_t heapAfterFirst = 0, heapAtEnd = 0;
    {
        engine::Harness harness(SoakOptions());
        if (!harness.ok()) {
            std::fprintf(stderr, "soak: %s\n", harness.error().c_str());
            return 2;
        }
        std::string error;
        if (!harness.LoadScene("Story", &error) || !harness.StepUntil(Running, 1200)) {
            std::fprintf(stderr, "soak: the story does not start: %s\n", error.c_str());
            return 2;
        }
        const int total = Tarnwick::Data::GameData::Instance()->GameNormal().TotalLevel();
        Player player(harness, plays);
        for (int i = 0; i < levels; ++i) {
            const int level = i % total;
            bool won = false;
            if (!player.Start(level)) {
                std::fprintf(stderr, "soak: level %d does not start\n", level + 1);
                continue;
            }
            ++played;
            won = player.Play(level);
            if (!won) std::fprintf(stderr, "soak: level %d not won by its saved play\n", level + 1);
            wins += won;
            if (i + 1 == std::min(100, levels)) heapAfterFirst = __sanitizer_get_current_allocated_bytes();
            if ((i + 1) % 25 == 0)
                std::printf("soak: %d levels, %d won, heap %.1f MB\n", i + 1, wins,
                            __sanitizer_get_current_allocated_bytes() / 1048576.0);
            std::fflush(stdout);
        }
        heapAtEnd = __sanitizer_get_current_allocated_bytes();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    const double growth = (double(heapAtEnd) - double(heapAfterFirst)) / 1048576.0;
    std::printf("soak: %d levels played, %d won; heap after the first 100: %.1f MB, at the end: %.1f MB "
                "(%+.2f MB)\n",
                played, wins, heapAfterFirst / 1048576.0, heapAtEnd / 1048576.0, growth);
    // A little slack for caches that settle late (fonts, sounds); a leak per level grows far beyond it.
    // A level its saved play does not win is a fault too: the soak must play what a winning player plays.
    return growth > 2.0 || wins < played ? 1 : 0;
}
