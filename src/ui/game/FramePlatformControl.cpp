/*
 * Shows the prop whose house name matches and spawns figures for a platform, spread evenly over a
 * given time. StartAnimation runs HumanAnimation as a routine, and EndAnimation stops it and
 * clears figures and props. The pace is shared by both: it reaches the shown prop and scales the
 * spawn clock.
 */
#include "ui/game/FramePlatformControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/human/HumanSkinUI.h"
#include "ui/game/HouseSafeControl.h"
#include "ui/game/HumanPooling.h"

namespace Tarnwick::UI::Game {
ENGINE_REGISTER_COMPONENT(FramePlatformControl, engine::Component);
void FramePlatformControl::Reflect(engine::TypeBuilder<FramePlatformControl>& t) {
    t.Field("humanPooling", &FramePlatformControl::humanPooling)
        .Field("houseSafeControls", &FramePlatformControl::houseSafeControls);
}

float FramePlatformControl::HouseSafe_Show(const std::string& houseName) {
    shown = nullptr;
    for (auto& prop : houseSafeControls) {
        if (!prop) continue;
        const bool match = prop->HouseName() == houseName;
        prop->gameObject()->SetActive(match);
        // If names repeat, all matching props are switched on but the last one is flown.
        if (match) shown = prop;
    }
    if (shown) {
        shown->SetPace(pace);
        shown->StartRoutine(shown->Fly(1.0f));
    }
    return 1.5f;
}

void FramePlatformControl::SetPace(float value) {
    pace = value;
    if (shown) shown->SetPace(value);
}

void FramePlatformControl::StartAnimation(int humanNeedHelp, std::vector<std::string> humans, float time) {
    StartRoutine(HumanAnimation(humanNeedHelp, std::move(humans), time));
}

engine::Routine FramePlatformControl::HumanAnimation(int humanNeedHelp, std::vector<std::string> humans,
                                                     float time) {
    if (humanPooling) humanPooling->LoadGroupSkin();
    // A list of names overrides the requested count.
    const int n = humans.empty() ? humanNeedHelp : static_cast<int>(humans.size());
    if (n <= 0 || !humanPooling) co_return;
    const float step = time / static_cast<float>(n);
    auto* platform = GetComponent<engine::ui::RectTransform>();
    float elapsed = 0.0f;
    int placed = 0;
    while (placed < n) {
        // Figure k is due after k steps: with 4 figures in 2 seconds, at 0.5, 1.0, 1.5 and 2.0.
        // The inner loop catches up after a long frame, and the small tolerance absorbs float
        // rounding that could cost an extra frame.
        while (placed < n && elapsed >= static_cast<float>(placed + 1) * step - 1e-6f) {
            const std::string name = humans.empty() ? "" : humans[static_cast<size_t>(placed)];
            if (auto* figure = humanPooling->CreateHuman(name)) {
                figure->ToActive(engine::Random::Range(0.0f, 0.5f));
                figure->SetPosition({0.0f, -48.0f});
                figure->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
                figure->SetPlatform(platform);
            }
            // Counted even when no figure was made, or the loop might never end.
            ++placed;
        }
        if (placed >= n) break;
        elapsed += engine::Time::deltaTime() * pace;
        co_await engine::EndOfFrame();
    }
}

void FramePlatformControl::EndAnimation() {
    // Stopped first, so that no spawning routine adds figures after DestroyAll.
    StopAllRoutines();
    if (humanPooling) humanPooling->DestroyAll();
    for (auto& prop : houseSafeControls)
        if (prop) prop->gameObject()->SetActive(false);
}
} // namespace Tarnwick::UI::Game
