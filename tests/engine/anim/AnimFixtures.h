#pragma once
// A small test figure: an arm of three bones with a hand slot, and animations for keys, loops and queues.
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace animtest {

/// Bones: root; upper (x 1, rotated 90); lower (x 1 along upper, scaleX 2); tip (x 1 along lower).
/// Animations: "keys" (upper rotation 0, 10 stepped, 30, 0 at t = 0..3), "grab" (hand open, fist, none),
/// "short" (1 s, once), "loop" (1 s with an event "beat" at 0.5), "lift" (translates lower by 0..1 over 1 s).
std::shared_ptr<engine::anim::SkeletonData> ArmData();

} // namespace animtest
