// levelcheck: every level file under assets/Game/ must load and keep the story levels' rules, and the
// default data must name exactly the level files there are.
// Usage: levelcheck [--known-gaps FILE] [--plays DIR] [ASSET_DIR]   (exit status 1 when anything fails)
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tools/levelcheck/Duplicates.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/Measured.h"

// Settles arguments and the known-gaps file first, then runs the checks over one list of levels.
// The exit status is 0 when nothing was found, 1 for findings or no levels, and 2 when the
// arguments or the gaps file cannot be used.
int main(int argc, char** argv) {
    // An empty gapsFile means no gaps are allowed, and an empty plays turns the comparison with
    // saved plays off.
    std::string assets = LIFELINE_ASSET_DIR, gapsFile, plays;
    bool assetsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << "usage: levelcheck [--known-gaps FILE] [--plays DIR] [ASSET_DIR]\n"
                         "  --known-gaps FILE  resource path prefixes (one a line) the data may name before\n"
                         "                     their levels exist; each such level is still listed\n"
                         "  --plays DIR        the playtester's saved plays: every level needs one, and its\n"
                         "                     measured result must reach three stars and keep the limits\n";
            return 0;
        } else if (a == "--known-gaps" && i + 1 < argc) {
            // Takes the value and moves past it. An option given last, with no value after it,
            // fails the i + 1 < argc test and ends as an unexpected argument.
            gapsFile = argv[++i];
        } else if (a == "--plays" && i + 1 < argc) {
            plays = argv[++i];
        } else if (!a.empty() && a[0] != '-' && !assetsGiven) {
            // Only one bare argument is accepted; a second one reaches the error branch.
            assets = a;
            assetsGiven = true;
        } else {
            std::cerr << "levelcheck: unexpected argument " << a << " (see --help)\n";
            return 2;
        }
    }
    std::vector<std::string> gaps;
    if (!gapsFile.empty()) {
        std::string error;
        gaps = levelcheck::ReadKnownGaps(gapsFile, &error);
        if (!error.empty()) {
            std::cerr << "levelcheck: " << error << "\n";
            return 2;
        }
    }
    // Levels name sounds too; those are generated at build time.
    engine::Resources::SetRoots({assets, LIFELINE_GENERATED_DIR});
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
    engine::World world;

    const auto levels = levelcheck::FindLevels(assets);
    // Stops here so that a mistyped asset folder gives a plain message.
    if (levels.empty()) {
        std::cerr << "levelcheck: no level files under " << assets << "/Game\n";
        return 1;
    }
    const levelcheck::Report report = levelcheck::CheckLevels(levels, std::cout);
    const levelcheck::Report catalogue = levelcheck::CheckCatalogue(assets, levels, gaps, std::cout);
    const levelcheck::Report duplicates = levelcheck::CheckDuplicates(assets, levels, std::cout);
    // Keeps its zero counts when no plays folder is given, so the exit condition can test it
    // either way.
    levelcheck::Report measured;
    if (!plays.empty()) measured = levelcheck::CheckMeasured(assets, levels, plays, std::cout);
    std::cout << report.files << " level file(s), " << report.problems
              << " with problems; the data's catalogue: " << catalogue.problems << " problem(s); "
              << duplicates.problems << " repeating another";
    if (!plays.empty())
        std::cout << "; against the playtester's plays: " << measured.problems << " problem(s)";
    // Known gaps are shown in the summary but left out of the exit condition below.
    if (catalogue.knownGaps)
        std::cout << ", " << catalogue.knownGaps << " level(s) not made yet (known gaps)";
    std::cout << "\n";
    return report.problems == 0 && catalogue.problems == 0 && measured.problems == 0 &&
                   duplicates.problems == 0
               ? 0
               : 1;
}
