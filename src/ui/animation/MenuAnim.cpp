/*
 * Animates a list of items towards a shown or hidden look. Run stores the wanted state and starts
 * a RunAnim routine, which readies the items, waits out the delay and steps the unfinished ones
 * each frame until all are done or isShow no longer matches. Routines can overlap, so running
 * counts them, and UpdateBlock uses the count to switch the CanvasGroup's input.
 */
#include "ui/animation/MenuAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/MenuAnimItem.h"

namespace Tarnwick::UI::Animation {
ENGINE_REGISTER_COMPONENT(MenuAnim, engine::Component);
void MenuAnim::Reflect(engine::TypeBuilder<MenuAnim>& t) {
    t.Field("items", &MenuAnim::items)
        .Field("unScaleTime", &MenuAnim::unScaleTime)
        .Field("isShow", &MenuAnim::isShow)
        .Field("blockInputWhileRunning", &MenuAnim::blockInputWhileRunning);
}

/// Counts a running sequence for as long as its frame lives, also when it is cut short.
struct MenuAnim::RunningGuard {
    explicit RunningGuard(MenuAnim* a) : anim(a) {
        ++a->running;
        a->UpdateBlock();
    }
    ~RunningGuard() {
        // The reference is checked because the routine's frame may outlive the menu.
        if (MenuAnim* a = anim.get()) {
            --a->running;
            a->UpdateBlock();
        }
    }
    // A copied guard would lower the count twice for a single raise.
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;
    engine::Ref<MenuAnim> anim;
};

void MenuAnim::Awake() {
    // The authored state is the menu's look in the scene.
    SetState(isShow);
}

void MenuAnim::OnDisable() {
    running = 0;
    UpdateBlock();
}

void MenuAnim::SetState(bool s) {
    isShow = s;
    for (auto& item : items)
        if (item) item->SetState(s);
}

void MenuAnim::Run(bool s, float delay) {
    isShow = s;
    StartRoutine(RunAnim(s, delay));
}

float MenuAnim::FrameTime() const {
    return unScaleTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

void MenuAnim::UpdateBlock() {
    if (!blockInputWhileRunning) return;
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    // No group is added merely to say that input is allowed; one is created when a sequence first
    // needs to block it.
    if (!group && running == 0) return;
    if (!group) group = gameObject()->AddComponent<engine::ui::CanvasGroup>();
    group->SetInteractable(running == 0);
}

engine::Routine MenuAnim::RunAnim(bool s, float delay) {
    RunningGuard guard(this);
    for (auto& item : items)
        if (item) item->Run(s);
    while (delay > 0.0f) {
        delay -= FrameTime();
        co_await engine::EndOfFrame();
    }
    while (true) {
        // A later request for the other state takes over; this one leaves the items alone.
        if (isShow != s) co_return;
        const float dt = FrameTime();
        bool allComplete = true;
        // A frame that steps any item does not count as complete, even if that step finished the
        // last one. The end is noticed a frame later, and the guard holds the input block until
        // then.
        for (auto& item : items) {
            if (item && !item->IsRunComplete()) {
                item->RunUpdate(dt);
                allComplete = false;
            }
        }
        if (allComplete) co_return;
        co_await engine::EndOfFrame();
    }
}
} // namespace Tarnwick::UI::Animation
