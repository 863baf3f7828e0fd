/*
 * Runs the countdown card: Play() arms it, Update() moves the picture and counts down, and the
 * buttons end it through Close(). Reaching zero sets isWatched, swaps Skip for Close and runs
 * onWatched, but the card stays up until a button is pressed. Both exits share Close(), so
 * onClosed follows a watched and a skipped video alike.
 */
#include "platform/RewardedVideoOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"
#include "tool/Format.h"

ENGINE_REGISTER_COMPONENT(RewardedVideoOverlay, engine::Component);
void RewardedVideoOverlay::Reflect(engine::TypeBuilder<RewardedVideoOverlay>& t) {
    t.Field("seconds", &RewardedVideoOverlay::seconds)
        .Field("txtCountdown", &RewardedVideoOverlay::txtCountdown)
        .Field("imgProgress", &RewardedVideoOverlay::imgProgress)
        .Field("picture", &RewardedVideoOverlay::picture)
        .Field("btnClose", &RewardedVideoOverlay::btnClose)
        .Field("btnSkip", &RewardedVideoOverlay::btnSkip)
        .Method("OnClick_Close", &RewardedVideoOverlay::OnClick_Close)
        .Method("OnClick_Skip", &RewardedVideoOverlay::OnClick_Skip);
}

void RewardedVideoOverlay::Play() {
    remaining = seconds;
    clock = 0.0f;
    isPlaying = true;
    if (btnClose) btnClose->SetActive(false);
    if (btnSkip) btnSkip->SetActive(true);
    ShowCountdown();
}

void RewardedVideoOverlay::ShowCountdown() {
    std::string pattern = "Reward in {0}";
    std::string done = "Reward earned!";
    if (auto* loc = LocalizationManager::Instance()) {
        pattern = loc->GetLocalizedValue(Key::VideoRewardIn);
        done = loc->GetLocalizedValue(Key::VideoRewardEarned);
    }
    // Rounded up, so 4.2 seconds left reads "5" and the last fraction of a second still reads "1",
    // not "0".
    if (txtCountdown)
        txtCountdown->SetText(
            isWatched ? done
                      : KTool::Format(pattern, std::to_string(static_cast<int>(std::ceil(remaining)))));
    // With 5 seconds in all and 2 left the bar is at 0.6. A length of zero counts as full, which
    // avoids dividing by zero.
    if (imgProgress) imgProgress->SetFillAmount(seconds > 0.0f ? 1.0f - remaining / seconds : 1.0f);
}

void RewardedVideoOverlay::Update() {
    if (!isPlaying || isClosed) return;
    // Real time: a video also plays over the paused game.
    const float dt = engine::Time::unscaledDeltaTime();
    // Keeps running after the countdown ends, so the picture moves until the card closes.
    clock += dt;
    if (picture) {
        // A vehicle bobbing and tilting across the card, so the "video" visibly plays.
        picture->transform()->SetLocalPosition(
            {std::sin(clock * 1.3f) * 160.0f, std::sin(clock * 2.6f) * 40.0f});
        picture->transform()->SetLocalRotation(std::sin(clock * 2.6f) * 8.0f);
    }
    if (!isWatched) {
        remaining -= dt;
        if (remaining <= 0.0f) {
            // Clamped so the bar ends at exactly full and Remaining() is not negative. isWatched
            // is set before onWatched runs, which keeps the reward to one per card.
            remaining = 0.0f;
            isWatched = true;
            if (btnClose) btnClose->SetActive(true);
            if (btnSkip) btnSkip->SetActive(false);
            if (onWatched) onWatched();
        }
    }
    ShowCountdown();
}

void RewardedVideoOverlay::OnClick_Close() {
    // Refuses a call that arrives before the reward is earned; leaving early goes through
    // OnClick_Skip().
    if (!isWatched) return;
    Close();
}

void RewardedVideoOverlay::OnClick_Skip() { Close(); }

void RewardedVideoOverlay::Close() {
    if (isClosed) return;
    isClosed = true;
    isPlaying = false;
    // Moved to a local so the callback does not depend on this component's member while it runs;
    // isClosed, set above, turns a second press into a no-op.
    auto closed = std::move(onClosed);
    onClosed = nullptr;
    engine::Destroy(gameObject());
    if (closed) closed();
}
