#pragma once
// A rewarded-video service the test drives by hand: ready or not, and the events it sends.
#include <string>

#include "platform/RewardedVideoProvider.h"

namespace testsupport {

struct FakeVideoState {
    bool ready = true;
    int shows = 0;
    int inits = 0;
    std::string userId;
    RewardedVideoProvider::Events events;
};

class FakeRewardedVideoProvider : public RewardedVideoProvider {
public:
    explicit FakeRewardedVideoProvider(FakeVideoState* s) : state(s) {}
    void Init(const std::string& userId, const std::string&, Events e) override {
        ++state->inits;
        state->userId = userId;
        state->events = std::move(e);
    }
    bool IsRewardedVideoAvailable() override { return state->ready; }
    void ShowRewardedVideo() override { ++state->shows; }
    void OnApplicationPause(bool) override {}
    std::string Name() const override { return "a fake"; }

private:
    FakeVideoState* state;
};

/// Plays a whole video: rewarded (when watched to the end), then closed.
inline void FinishVideo(FakeVideoState& s, bool watched) {
    if (watched) s.events.rewarded("DefaultRewardedVideo");
    s.events.closed();
}

} // namespace testsupport
