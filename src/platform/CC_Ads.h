#pragma once
// Talks to the rewarded-video service (through RewardedVideoProvider): starts it, shows videos and turns
// its events into one completion per video, true only when the reward was earned before the close.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "platform/RewardedVideoProvider.h"

class CC_Ads : public engine::Component {
public:
    ENGINE_REFLECT(CC_Ads);
    using Completion = std::function<void(bool)>;
    using ProviderFactory = std::function<std::unique_ptr<RewardedVideoProvider>()>;

    /// The same for every player.
    static constexpr const char* adUserId = "QuillanGame";

    ~CC_Ads() override;
    /// The instance created last, or null.
    static CC_Ads* Current() { return current; }
    static CC_Ads* Instance() { return current; }
    /// What start-up picks the provider with (the desktop overlay unless the command line said otherwise).
    static void SetProviderFactory(ProviderFactory factory);
    /// Replaces the provider (before Start, or for a test); null means none.
    void SetProvider(std::unique_ptr<RewardedVideoProvider> provider);
    RewardedVideoProvider* Provider() const { return provider.get(); }

    void InitAndConfigAdService();
    /// Shows a video and reports to callback; false at once when none is ready or one is already showing.
    void ShowRewardedVideo(Completion callback);
    bool IsShowing() const { return isShowing; }
    bool IsWatchedVideo() const { return isWatchedVideo; }
    bool IsRewardAdsIsReady() const { return isRewardAdsIsReady; }

    void RewardedVideoAvailabilityChangedEvent(bool canShowAd);
    void RewardedVideoAdRewardedEvent(const std::string& placement);
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent(int code, const std::string& description);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// The service's application key: a setting of the scene, not a constant in code.
    std::string adAppKey;

private:
    static inline CC_Ads* current = nullptr;
    std::unique_ptr<RewardedVideoProvider> provider;
    bool isInit = false;
    bool isStarted = false;
    bool isWatchedVideo = false;
    bool isRewardAdsIsReady = false;
    bool isShowing = false;
    Completion RewardedCompleteCallback;
};
