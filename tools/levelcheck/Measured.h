#pragma once
// Checks each level's goals against what the playtester measured when it proved the level (the result
// saved with its play): three stars must need no more people than it saved, a time limit must allow its
// time, a rope limit its rope.
#include <ostream>
#include <string>
#include <vector>

#include "tools/levelcheck/LevelCheck.h"

namespace levelcheck {

/// levels: resource paths; their files are read from assetDir, their plays from playsDir/<level>.json.
/// A level without a saved play, or a play without a result, is a problem too.
Report CheckMeasured(const std::string& assetDir, const std::vector<std::string>& levels,
                     const std::string& playsDir, std::ostream& out);

} // namespace levelcheck
