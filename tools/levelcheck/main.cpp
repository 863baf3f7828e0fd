// levelcheck: every level file under assets/Game/ must load and keep the story levels' rules.
// Usage: levelcheck [ASSET_DIR]   (exit status 1 when any file fails)
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tools/levelcheck/LevelCheck.h"

int main(int argc, char** argv) {
    std::string assets = LIFELINE_ASSET_DIR;
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))) {
        std::cout << "usage: levelcheck [ASSET_DIR]\n";
        return argc > 2 ? 2 : 0;
    }
    if (argc == 2) assets = argv[1];
    // Levels name sounds too; those are generated at build time.
    engine::Resources::SetRoots({assets, LIFELINE_GENERATED_DIR});
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;

    const auto levels = levelcheck::FindLevels(assets);
    if (levels.empty()) {
        std::cerr << "levelcheck: no level files under " << assets << "/Game\n";
        return 1;
    }
    const levelcheck::Report report = levelcheck::CheckLevels(levels, std::cout);
    std::cout << report.files << " level file(s), " << report.problems << " with problems\n";
    return report.problems == 0 ? 0 : 1;
}
