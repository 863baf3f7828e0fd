#include "tools/levelcheck/LevelCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "game/LevelNormal.h"
#include "game/house/HouseControl.h"
#include "game/house/RopeNeo.h"

namespace levelcheck {

namespace fs = std::filesystem;

std::vector<std::string> FindLevels(const std::string& assetDir) {
    std::vector<std::string> levels;
    const fs::path root = fs::path(assetDir) / "Game";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return levels;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path relative = fs::relative(it->path(), assetDir, ec);
        if (ec) continue;
        relative.replace_extension();
        levels.push_back(relative.generic_string());
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

Report CheckLevels(const std::vector<std::string>& levels, std::ostream& out) {
    Report report;
    for (const std::string& path : levels) {
        ++report.files;
        const std::string file = path + ".json";
        std::string error;
        auto prefab = engine::Resources::Load<engine::Prefab>(path, &error);
        if (!prefab || !prefab->root()) {
            out << file << ": does not load: " << error << "\n";
            ++report.problems;
            continue;
        }
        auto* level = prefab->root()->GetComponent<Tarnwick::Game::LevelNormal>();
        if (!level) {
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
        for (const std::string& change : changes) out << file << ": " << change << "\n";
        if (!changes.empty()) ++report.problems;
        engine::Resources::Unload(path);
    }
    return report;
}

} // namespace levelcheck
