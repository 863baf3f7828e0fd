/*
 * Plays the rewarded-video role with a card instantiated from a prefab, turning the card's two
 * callbacks into provider events. A full viewing reports opened, started, ended, rewarded, closed
 * and then availability; a skipped one leaves out ended and rewarded. The overlay handle marks a
 * card on screen and makes the provider unavailable meanwhile.
 */
#include "platform/DesktopVideoProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "platform/RewardedVideoOverlay.h"

void DesktopVideoProvider::Init(const std::string&, const std::string&, Events e) {
    events = std::move(e);
    if (events.availabilityChanged) events.availabilityChanged(IsRewardedVideoAvailable());
}

bool DesktopVideoProvider::IsRewardedVideoAvailable() {
    return !overlay && !engine::Resources::Resolve(typeid(engine::Prefab), _prefab_overlay).empty();
}

void DesktopVideoProvider::ShowRewardedVideo() {
    std::string error;
    auto prefab = engine::Resources::Load<engine::Prefab>(_prefab_overlay, &error);
    engine::GameObject* copy = prefab ? engine::Instantiate(prefab, nullptr) : nullptr;
    // Each step yields null when the one before it failed, so the single check below covers a
    // missing prefab and a prefab without the component.
    RewardedVideoOverlay* card = copy ? copy->GetComponent<RewardedVideoOverlay>() : nullptr;
    if (!card) {
        engine::Log::Error(engine::Str("video card ", _prefab_overlay, " cannot be shown: ",
                                       error.empty() ? std::string("no RewardedVideoOverlay in it") : error));
        if (copy) engine::Destroy(copy);
        // Reported as a failed show followed by a close, so the caller hears back (with false).
        if (events.showFailed) events.showFailed(1, "video card missing");
        if (events.closed) events.closed();
        return;
    }
    // Kept across a scene change so the caller's completion still arrives.
    engine::DontDestroyOnLoad(copy);
    overlay = card;
    if (events.opened) events.opened();
    if (events.started) events.started();
    // Runs while the card is still open, so the reward is reported before the close.
    card->onWatched = [this] {
        if (events.ended) events.ended();
        if (events.rewarded) events.rewarded(_placement);
    };
    card->onClosed = [this] {
        // Cleared before the events, because IsRewardedVideoAvailable() answers false while a card
        // is held.
        overlay = nullptr;
        if (events.closed) events.closed();
        if (events.availabilityChanged) events.availabilityChanged(IsRewardedVideoAvailable());
    };
    // Started last, when both callbacks are in place.
    card->Play();
}
