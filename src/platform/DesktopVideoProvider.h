#pragma once
// Rewarded videos on desktop: our own full-screen card with a countdown; watching to the end earns the
// reward, closing early does not. Nothing leaves the machine.
#include "engine/core/Object.h"
#include "platform/RewardedVideoProvider.h"

class RewardedVideoOverlay;

class DesktopVideoProvider : public RewardedVideoProvider {
public:
    static constexpr const char* _prefab_overlay = "prefabs/ui/RewardedVideoOverlay";
    static constexpr const char* _placement = "DefaultRewardedVideo";

    void Init(const std::string& userId, const std::string& appKey, Events events) override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool) override {}
    std::string Name() const override { return "the desktop video card"; }

private:
    Events events;
    engine::Ref<RewardedVideoOverlay> overlay;
};
