// The story played level after level, headless, the way a player who wins would: the rope drawn to the
// safe house (straight, or over or under what stands between), then held until everyone is across.
// Reports the heap in use after the first hundred levels and after the last; under LeakSanitizer
// nothing may be left at the end.
//   soak_story [LEVELS]        (default 300)
#include <sanitizer/allocator_interface.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameNormalLevel.h"
#include "engine/core/Log.h"
#include "engine/platform/Harness.h"
#include "engine/platform/Paths.h"
#include "game/GameControl.h"
#include "game/rope/RopeControl.h"

namespace {

using engine::Vec2;
using Tarnwick::Game::GameControl;
using Tarnwick::Game::GameState;

bool Running() { return GameControl::Instance() && GameControl::Instance()->State() == GameState::Run; }

// Waypoints between the rope's start and its end, in world units.
std::vector<std::vector<Vec2>> Routes(Vec2 from, Vec2 to) {
    const Vec2 mid = (from + to) * 0.5f;
    const float side = to.x >= from.x ? 1.0f : -1.0f;
    return {{},
            {mid + Vec2{0, 2.5f}},
            {mid + Vec2{0, -2.0f}},
            {from + Vec2{0, 3.0f}, to + Vec2{0, 3.0f}},
            {from + Vec2{0, -2.5f}, to + Vec2{0, -2.5f}},
            {Vec2{0.8f * side, 2.0f}, Vec2{1.2f * side, 0.0f}},
            {Vec2{-0.6f * side, -1.75f}}};
}

class Player {
public:
    explicit Player(engine::Harness& harness) : h(harness) {}

    bool Start(int level) {
        Tarnwick::Data::GameData::Instance()->GameNormal().Hack_OpenLevel(level);
        GameControl::Instance()->ReplayLevel();
        h.Step();
        return h.StepUntil(Running, 1200);
    }

    /// One try along a route; true when the level was won.
    bool Try(int level, const std::vector<Vec2>& route) {
        DrawRope::RopeControl* rope = GameControl::Instance()->GetRopeControl();
        if (!rope) return false;
        Vec2 at = rope->RopeNutPosition();
        h.PointerDown(h.WorldToScreen(at));
        h.Step();
        for (Vec2 p : route) h.DragWorld(at, p);
        h.DragWorld(at, rope->EndPoint());
        h.Step(20);
        const bool complete = rope->RopeComplete();
        h.PointerUp(h.WorldToScreen(at));
        h.Step(10);
        if (!complete) return false;
        h.PointerDown(h.WorldToScreen({0, 0}));
        h.StepUntil([] { return GameControl::Instance()->State() == GameState::End; }, 60 * 40);
        h.PointerUp(h.WorldToScreen({0, 0}));
        h.Step(5);
        auto* data = Tarnwick::Data::GameData::Instance();
        auto* record = data ? data->GameNormal().GetDataLevel(level) : nullptr;
        return record && record->Star() > 0;
    }

private:
    engine::Harness& h;
};

} // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    std::string dir = (std::filesystem::temp_directory_path() / "lifeline-soak-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return 2;
    engine::Paths::SetDataDir(dir);

    int wins = 0, played = 0;
    size_t heapAfterFirst = 0, heapAtEnd = 0;
    {
        engine::Harness harness(180, 320, false);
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
        Player player(harness);
        for (int i = 0; i < levels; ++i) {
            const int level = i % total;
            bool won = false;
            if (!player.Start(level)) {
                std::fprintf(stderr, "soak: level %d does not start\n", level + 1);
                continue;
            }
            ++played;
            DrawRope::RopeControl* rope = GameControl::Instance()->GetRopeControl();
            const auto routes = Routes(rope->RopeNutPosition(), rope->EndPoint());
            for (size_t r = 0; r < routes.size() && !won; ++r) {
                if (r > 0 && !player.Start(level)) break;
                won = player.Try(level, routes[r]);
            }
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
    return growth > 2.0 ? 1 : 0;
}
