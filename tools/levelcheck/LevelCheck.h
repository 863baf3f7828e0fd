#pragma once
// Loads level files the way the game does and reports what breaks the authoring rules.
#include <ostream>
#include <string>
#include <vector>

namespace levelcheck {

struct Report {
    int files = 0;
    int problems = 0;
};

/// The level files under <assets>/Game, as resource paths ("Game/Normal/Chapter_1/Level_1"), sorted.
std::vector<std::string> FindLevels(const std::string& assetDir);

/// Checks the given levels: each must load, a story level (under Game/Normal) must carry LevelNormal,
/// and every LevelNormal found must already satisfy its rules. Writes one line per finding to out.
Report CheckLevels(const std::vector<std::string>& levels, std::ostream& out);

} // namespace levelcheck
