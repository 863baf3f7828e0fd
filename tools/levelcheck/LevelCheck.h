#pragma once
// Loads level files the way the game does and reports what breaks the authoring rules.
#include <ostream>
#include <string>
#include <vector>

namespace levelcheck {

struct Report {
    int files = 0;
    int problems = 0;
    /// Levels the data names that are allowed to be missing for now (each still printed).
    int knownGaps = 0;
};

/// The level files under <assets>/Game, as resource paths ("Game/Normal/Chapter_1/Level_1"), sorted.
std::vector<std::string> FindLevels(const std::string& assetDir);

/// Checks the given levels: each must load, a story level (under Game/Normal) must carry LevelNormal,
/// and every LevelNormal found must already satisfy its rules. Writes one line per finding to out.
Report CheckLevels(const std::vector<std::string>& levels, std::ostream& out);

/// Checks the default data against the level files found: every level it names must exist, and every level
/// file must be named by it. A missing level whose resource path starts with one of knownGaps is printed
/// as a known gap instead of a problem.
Report CheckCatalogue(const std::string& assetDir, const std::vector<std::string>& files,
                      const std::vector<std::string>& knownGaps, std::ostream& out);

/// Lines of a known-gaps file: resource path prefixes, '#' starts a comment.
std::vector<std::string> ReadKnownGaps(const std::string& file, std::string* error);

} // namespace levelcheck
