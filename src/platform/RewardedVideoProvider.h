#pragma once
// The one seam to a rewarded-video service: start it, ask whether a video is ready, show one, and hear
// back through its events. The desktop build has its own overlay; tests use a fake.
#include <functional>
#include <memory>
#include <string>

class RewardedVideoProvider {
public:
    struct Events {
        std::function<void(bool canShowAd)> availabilityChanged;
        std::function<void()> opened;
        std::function<void()> started;
        std::function<void()> ended;
        /// The player has earned the reward (the video ran to its end).
        std::function<void(const std::string& placement)> rewarded;
        std::function<void()> closed;
        std::function<void(int code, const std::string& description)> showFailed;
        std::function<void(const std::string& placement)> clicked;
    };

    virtual ~RewardedVideoProvider() = default;
    /// Starts the service; events arrive on the main thread between frames.
    virtual void Init(const std::string& userId, const std::string& appKey, Events events) = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    /// The application went to the background (true) or came back.
    virtual void OnApplicationPause(bool paused) = 0;
    /// A short name for the log.
    virtual std::string Name() const = 0;
};

/// Never has a video: every request fails at once (--no-ads, or no service on this platform).
class NoRewardedVideoProvider : public RewardedVideoProvider {
public:
    void Init(const std::string&, const std::string&, Events) override {}
    bool IsRewardedVideoAvailable() override { return false; }
    void ShowRewardedVideo() override {}
    void OnApplicationPause(bool) override {}
    std::string Name() const override { return "none"; }
};
