#pragma once
// The platform bridge the game calls for rewarded videos (and, later, store links and more games); one
// instance kept for the whole run.
#include <functional>
#include <string>

#include "tool/PersistentSingleton.h"

class CC_Interface : public KTool::PersistentSingleton<CC_Interface> {
public:
    /// The live bridge, or null; never creates one.
    static CC_Interface* Instance() { return Registered(); }
    static CC_Interface* current() { return Registered(); }

    /// Shows a rewarded video; callback gets true only when the reward was earned. where and level are for
    /// reporting. Without the ads component the answer is false at once.
    void ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level);
    /// Convenience for callers that may run without a bridge: false at once when there is none.
    static void RequestRewardAds(std::function<void(bool)> callback, const std::string& where, int level);
};
