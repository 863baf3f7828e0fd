/*
 * Finds the level files on disk, loads each one to test its rules, and compares the files with the
 * levels the default data names. Resource paths without the extension, with forward slashes, tie
 * the steps together: FindLevels produces them, CheckLevels loads by them, and CheckCatalogue
 * matches them as text against the catalogue's entries. The two checks write their findings to the
 * given stream and return the counts in a Report. The known gaps read from a text file turn some
 * missing levels from problems into a separate count.
 */
#include "tools/levelcheck/LevelCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/LevelNormal.h"
#include "game/house/HouseControl.h"
#include "game/house/RopeNeo.h"
#include "tools/levelcheck/Catalogue.h"

namespace levelcheck {

namespace fs = std::filesystem;

std::vector<std::string> FindLevels(const std::string& assetDir) {
    std::vector<std::string> levels;
    const fs::path root = fs::path(assetDir) / "Game";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return levels;
    // The error_code overloads keep a failing directory from throwing; a failed step ends the walk
    // and the levels found so far are returned.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path relative = fs::relative(it->path(), assetDir, ec);
        if (ec) continue;
        relative.replace_extension();
        levels.push_back(relative.generic_string());
    }
    // Directory order is unspecified, so sorting makes runs repeatable. This is plain text order,
    // which puts Level_10 before Level_2.
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Counts one problem per failing file, however many lines it writes for it.
Report CheckLevels(const std::vector<std::string>& levels, std::ostream& out) {
    Report report;
    for (const std::string& path : levels) {
        ++report.files;
        const std::string file = path + ".json";
        std::string error;
        auto prefab = engine::Resources::Load<engine::Prefab>(path, &error);
        // The template is only looked at once: later loads of the same name must read the file again.
        engine::Resources::Unload(path);
        if (!prefab || !prefab->root()) {
            out << file << ": does not load: " << error << "\n";
            ++report.problems;
            continue;
        }
        auto* level = prefab->root()->GetComponent<Tarnwick::Game::LevelNormal>();
        if (!level) {
            // A missing LevelNormal is a fault only under Game/Normal/. A level elsewhere that
            // does have the component goes through the same rules as a story level.
            if (path.rfind("Game/Normal/", 0) == 0) {
                out << file << ": the root has no LevelNormal\n";
                ++report.problems;
            } else {
                out << file << ": loads (not a story level, its rules are not checked here)\n";
            }
            continue;
        }
        // The template is never used again: applying the rules to it only tells what they would change.
        std::vector<std::string> changes = level->Validate();
        // The rope's end point is read from the anchors before the houses take their roles, so each
        // anchor must already be authored in the role its house plays.
        auto anchor = [&](Tarnwick::Game::House::HouseControl* house, Tarnwick::Game::House::LandState role,
                          const char* which) {
            Tarnwick::Game::House::RopeNeo* neo = house ? house->GetRopeNeo() : nullptr;
            if (!neo)
                changes.push_back(std::string(which) + " has no rope anchor");
            else if (neo->State() != role)
                changes.push_back(std::string(which) + "'s rope anchor must have \"state\": \"" +
                                  engine::EnumName(role) + "\"");
        };
        anchor(level->HouseFire(), Tarnwick::Game::House::LandState::Danger, "houseFire");
        anchor(level->HouseSafe(), Tarnwick::Game::House::LandState::Safe, "houseSafe");
        // Changes from Validate and the anchor findings share one list, so a single test decides
        // whether the file counts as a problem.
        for (const std::string& change : changes) out << file << ": " << change << "\n";
        if (!changes.empty()) ++report.problems;
    }
    return report;
}

// Checks both directions: names without a file, then files without a name. If the default data
// cannot be read, the catalogue is empty and each file is also reported as unnamed.
Report CheckCatalogue(const std::string& assetDir, const std::vector<std::string>& files,
                      const std::vector<std::string>& knownGaps, std::ostream& out) {
    Report report;
    const Catalogue catalogue = ReadCatalogue(assetDir);
    for (const std::string& e : catalogue.errors) {
        out << e << "\n";
        ++report.problems;
    }
    const std::set<std::string> present(files.begin(), files.end());
    std::set<std::string> named;
    for (const CatalogueEntry& e : catalogue.levels) {
        // The name is recorded before the file is looked for, and a repeated name is reported once
        // for the repetition without a second line about a missing file.
        if (!named.insert(e.resource).second) {
            out << "data/GameDefault.json: " << e.jsonPath << ": names " << e.resource << " a second time\n";
            ++report.problems;
            continue;
        }
        if (present.count(e.resource)) continue;
        // Gaps match as prefixes: "Game/Limit/" covers that whole folder, and "Game/Limit/Level_1"
        // also covers Level_10.
        const bool gap = std::any_of(knownGaps.begin(), knownGaps.end(),
                                     [&](const std::string& p) { return e.resource.rfind(p, 0) == 0; });
        out << "data/GameDefault.json: " << e.jsonPath << ": names " << e.resource
            << ", which does not exist (" << e.resource << ".json)" << (gap ? " [known gap]" : "") << "\n";
        // A known gap is still printed, but it is kept out of the problem count.
        if (gap)
            ++report.knownGaps;
        else
            ++report.problems;
    }
    for (const std::string& f : files) {
        if (named.count(f)) continue;
        out << f << ".json: not named by data/GameDefault.json, so no player can reach it\n";
        ++report.problems;
    }
    return report;
}

// Reads one path prefix per line. An unreadable file and an empty one both give an empty list;
// only the first sets error, which may be null and is left untouched on success.
std::vector<std::string> ReadKnownGaps(const std::string& file, std::string* error) {
    std::vector<std::string> gaps;
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read " + file;
        return gaps;
    }
    std::string line;
    while (std::getline(in, line)) {
        // The comment is cut before trimming, so the blanks in front of it go too: "  Game/Limit/
        // # later" becomes "Game/Limit/". Trimming \r handles files with Windows line ends.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line.erase(0, line.find_first_not_of(" \t\r"));
        // On a blank line find_last_not_of returns npos, and adding 1 wraps it to 0, so the erase
        // is valid on the empty string.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        // Blank lines must be dropped, because an empty prefix would match each missing level and
        // make it a known gap.
        if (!line.empty()) gaps.push_back(line);
    }
    return gaps;
}

} // namespace levelcheck
