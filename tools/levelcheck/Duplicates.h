#pragma once
// Finds levels that are the same puzzle as another: equal once names and looks (skins, backgrounds) are
// left out, as they stand or mirrored left to right; and levels of different folders (modes, story
// chapters) whose houses, blocks and barriers stand the same, whatever their hazards.
#include <ostream>
#include <string>
#include <vector>

#include "tools/levelcheck/LevelCheck.h"

namespace levelcheck {

/// levels: resource paths read from assetDir; one problem per level that repeats an earlier one
/// (or an earlier one's barrier layout from another folder).
Report CheckDuplicates(const std::string& assetDir, const std::vector<std::string>& levels,
                       std::ostream& out);

} // namespace levelcheck
