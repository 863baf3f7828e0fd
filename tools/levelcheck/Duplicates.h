#pragma once
// Finds levels that are the same puzzle as another: equal once names and looks (skins, backgrounds) are
// left out, as they stand or mirrored left to right.
#include <ostream>
#include <string>
#include <vector>

#include "tools/levelcheck/LevelCheck.h"

namespace levelcheck {

/// levels: resource paths read from assetDir; one problem per level that repeats an earlier one.
Report CheckDuplicates(const std::string& assetDir, const std::vector<std::string>& levels,
                       std::ostream& out);

} // namespace levelcheck
