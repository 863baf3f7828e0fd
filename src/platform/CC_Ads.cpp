/*
 * Runs rewarded videos through an exchangeable provider and turns its events into completion
 * calls. Awake obtains a provider from the factory unless one was set, Start initialises it, and
 * ShowRewardedVideo stores the caller's completion. The rewarded event only sets a flag; the
 * closed event reads that flag and calls the completion, so the reward must be announced before
 * the close.
 */
#include "platform/CC_Ads.h"

#include "engine/core/Log.h"
#include "platform/CC_Interface.h"
#include "platform/DesktopVideoProvider.h"

ENGINE_REGISTER_COMPONENT(CC_Ads, engine::Component);
void CC_Ads::Reflect(engine::TypeBuilder<CC_Ads>& t) { t.Field("adAppKey", &CC_Ads::adAppKey); }

namespace {
// A function-local static is built on first use, so the factory can be replaced before any
// component exists.
CC_Ads::ProviderFactory& Factory() {
    static CC_Ads::ProviderFactory factory = [] { return std::make_unique<DesktopVideoProvider>(); };
    return factory;
}
} // namespace

void CC_Ads::SetProviderFactory(ProviderFactory factory) { Factory() = std::move(factory); }

CC_Ads::~CC_Ads() {
    // Compared first, so that a copy being destroyed does not clear the pointer to the instance
    // that is serving.
    if (current == this) current = nullptr;
}

void CC_Ads::Awake() {
    // A second copy of the bridge object is on its way out: the first keeps serving.
    if (auto* bridge = GetComponent<CC_Interface>(); bridge && bridge->IsDuplicate()) return;
    current = this;
    if (!provider && Factory()) provider = Factory()();
}

void CC_Ads::Start() {
    isStarted = true;
    InitAndConfigAdService();
}

void CC_Ads::OnDestroy() {
    if (current == this) current = nullptr;
}

void CC_Ads::SetProvider(std::unique_ptr<RewardedVideoProvider> p) {
    provider = std::move(p);
    // A new provider has not been initialised yet; clearing this lets InitAndConfigAdService run
    // again, at once if Start has already passed, otherwise from Start.
    isInit = false;
    isShowing = false;
    if (isStarted) InitAndConfigAdService();
}

void CC_Ads::InitAndConfigAdService() {
    // Makes repeated calls harmless: Start, SetProvider and each show request come through here,
    // but a provider is initialised once.
    if (isInit || !provider) return;
    isInit = true;
    // The provider's events hold this reference instead of a bare this, and test it before each
    // call in case the component is gone.
    engine::Ref<CC_Ads> self = this;
    RewardedVideoProvider::Events events;
    events.availabilityChanged = [self](bool can) {
        if (self) self->RewardedVideoAvailabilityChangedEvent(can);
    };
    events.rewarded = [self](const std::string& placement) {
        if (self) self->RewardedVideoAdRewardedEvent(placement);
    };
    events.closed = [self] {
        if (self) self->RewardedVideoAdClosedEvent();
    };
    events.showFailed = [self](int code, const std::string& description) {
        if (self) self->RewardedVideoAdShowFailedEvent(code, description);
    };
    events.opened = [] { engine::Log::Info("rewarded video opened"); };
    events.started = [] { engine::Log::Info("rewarded video started"); };
    events.ended = [] { engine::Log::Info("rewarded video ended"); };
    events.clicked = [](const std::string& placement) {
        engine::Log::Info("rewarded video clicked: " + placement);
    };
    provider->Init(adUserId, adAppKey, std::move(events));
    engine::Log::Info("rewarded videos through " + provider->Name());
}

void CC_Ads::ShowRewardedVideo(Completion callback) {
    engine::Log::Info("rewarded video requested");
    InitAndConfigAdService();
    if (isShowing) {
        // The video on screen keeps its completion; the newcomer is refused rather than left waiting forever.
        engine::Log::Warning("rewarded video requested while one is showing; refused");
        if (callback) callback(false);
        return;
    }
    if (!provider || !provider->IsRewardedVideoAvailable()) {
        if (callback) callback(false);
        engine::Log::Info("no rewarded video available");
        return;
    }
    // Cleared for each video, or a reward earned in the previous one would count for this one too.
    isWatchedVideo = false;
    RewardedCompleteCallback = std::move(callback);
    // Set before the provider is called, since the closed event is ignored while this is false,
    // even if it arrives during the call.
    isShowing = true;
    provider->ShowRewardedVideo();
}

void CC_Ads::RewardedVideoAvailabilityChangedEvent(bool canShowAd) { isRewardAdsIsReady = canShowAd; }

void CC_Ads::RewardedVideoAdRewardedEvent(const std::string&) {
    isWatchedVideo = true;
    engine::Log::Info("DoneReward");
}

void CC_Ads::RewardedVideoAdClosedEvent() {
    // A second close for the same video stops here, so its completion is not called twice.
    if (!isShowing) return;
    isShowing = false;
    // Taken out first: the completion may ask for the next video.
    Completion done = RewardedCompleteCallback;
    if (isWatchedVideo) {
        engine::Log::Info("Closed");
        if (done) done(true);
        engine::Log::Info("Received");
    } else if (done) {
        done(false);
    }
}

void CC_Ads::RewardedVideoAdShowFailedEvent(int code, const std::string& description) {
    engine::Log::Warning("rewarded video failed to show: " + std::to_string(code) + " " + description);
}

void CC_Ads::OnApplicationPause(bool paused) {
    if (provider) provider->OnApplicationPause(paused);
}
