#pragma once
// The desktop "video": a full-screen card with a moving picture and a countdown on real time. The close
// button appears once the countdown ends; "Skip" before that closes without the reward.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class RewardedVideoOverlay : public engine::Component {
public:
    ENGINE_REFLECT(RewardedVideoOverlay);
    /// Starts the countdown.
    void Play();
    void Update() override;
    void OnClick_Close();
    void OnClick_Skip();
    bool IsWatched() const { return isWatched; }
    float Remaining() const { return remaining; }

    /// Runs once when the countdown reaches 0.
    std::function<void()> onWatched;
    /// Runs once when the card goes away (watched or not).
    std::function<void()> onClosed;

    float seconds = 5.0f;
    engine::Ref<engine::ui::Text> txtCountdown;
    engine::Ref<engine::ui::Image> imgProgress;
    /// The moving picture on the card.
    engine::Ref<engine::GameObject> picture;
    engine::Ref<engine::GameObject> btnClose;
    engine::Ref<engine::GameObject> btnSkip;

private:
    void Close();
    void ShowCountdown();
    float remaining = 0.0f;
    float clock = 0.0f;
    bool isPlaying = false;
    bool isWatched = false;
    bool isClosed = false;
};
