/*
 * Moves one vehicle prop in a straight line from hidePos to showPos and swaps its closed door for
 * the open one on arrival. Fly is the whole sequence: SetIdle shuts the door and starts the sound,
 * the loop moves the prop once a frame, and SetOpenDoor ends it. The sound runs in a routine of
 * its own, so its length follows neither the flight time nor the pace.
 */
#include "ui/game/HouseSafeControl.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "tool/sound/SoundItem.h"
#include "tool/sound/SoundManager.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(HouseSafeControl, engine::Component);
void HouseSafeControl::Reflect(engine::TypeBuilder<HouseSafeControl>& t) {
    t.Field("houseName", &HouseSafeControl::houseName)
        .Field("hidePos", &HouseSafeControl::hidePos)
        .Field("showPos", &HouseSafeControl::showPos)
        .Field("clipMove", &HouseSafeControl::clipMove)
        .Field("doorOpen", &HouseSafeControl::doorOpen)
        .Field("doorClosed", &HouseSafeControl::doorClosed);
}

engine::Vec2 HouseSafeControl::Position() {
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
    return rectTransform ? rectTransform->anchoredPosition() : engine::Vec2{};
}

void HouseSafeControl::SetPosition(engine::Vec2 p) {
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
    if (rectTransform) rectTransform->SetAnchoredPosition(p);
}

void HouseSafeControl::SetIdle() {
    isDoorOpen = false;
    if (doorOpen) doorOpen->SetActive(false);
    if (doorClosed) doorClosed->SetActive(true);
    if (clipMove) StartRoutine(StopSoundAfter(1.5f));
}

engine::Routine HouseSafeControl::StopSoundAfter(float seconds) {
    auto* sound = KTool::Sound::SoundManager::Instance();
    KTool::Sound::SoundItem* item = sound ? sound->PlaySound(clipMove, 1.0f) : nullptr;
    if (!item) co_return;
    item->SetIsLoop(true);
    // The sound item belongs to the sound manager and may be gone after the wait, hence a Ref that
    // is tested before Stop.
    engine::Ref<KTool::Sound::SoundItem> held = item;
    co_await engine::Seconds(seconds);
    if (held) held->Stop();
}

void HouseSafeControl::SetOpenDoor() {
    isDoorOpen = true;
    if (doorOpen) doorOpen->SetActive(true);
    if (doorClosed) doorClosed->SetActive(false);
}

engine::Routine HouseSafeControl::Fly(float t) {
    SetIdle();
    SetPosition(hidePos);
    // A distance of 300 in 1.5 s gives a speed of 200; at pace 2 the prop covers 400 a second and
    // lands after 0.75 s. A time of zero or less counts as one second, which avoids dividing by
    // zero.
    const float speed = engine::Vec2::Distance(hidePos, showPos) / (t > 0.0f ? t : 1.0f);
    while (engine::Vec2::Distance(Position(), showPos) > 0.00001f) {
        SetPosition(engine::Vec2::MoveTowards(Position(), showPos, speed * engine::Time::deltaTime() * pace));
        co_await engine::EndOfFrame();
    }
    SetOpenDoor();
}
} // namespace Tarnwick::UI::Game
