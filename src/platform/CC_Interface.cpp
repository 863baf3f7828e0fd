/*
 * Passes requests for a rewarded video on to the current CC_Ads. If the bridge or the ad component
 * is absent, the callback gets false at once, so a caller is not left waiting.
 */
#include "platform/CC_Interface.h"

#include "engine/core/Log.h"
#include "platform/CC_Ads.h"

ENGINE_REGISTER_COMPONENT(CC_Interface, engine::Component);
void CC_Interface::Reflect(engine::TypeBuilder<CC_Interface>& t) {
    t.Field("linkPush", &CC_Interface::linkPush);
}

// where and level serve only the log line, in which an empty where is shown as "shop".
void CC_Interface::ShowRewardAds(std::function<void(bool)> callback, const std::string& where, int level) {
    engine::Log::Info("rewarded video for " + (where.empty() ? std::string("shop") : where) + " level " +
                      std::to_string(level));
    CC_Ads* ads = CC_Ads::Current();
    if (!ads) {
        if (callback) callback(false);
        return;
    }
    // Each caller reports the watched video itself, under its own place, once the reward is granted.
    ads->ShowRewardedVideo(std::move(callback));
}

// Lets callers ask without first checking that a bridge exists.
void CC_Interface::RequestRewardAds(std::function<void(bool)> callback, const std::string& where, int level) {
    if (CC_Interface* bridge = Instance()) {
        bridge->ShowRewardAds(std::move(callback), where, level);
    } else if (callback) {
        callback(false);
    }
}
