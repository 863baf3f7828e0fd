/*
 * Shows a person's figure on the interface and strolls it along a platform. Init finds the
 * skeleton and rectangle, and the ToActive overloads loop the lively animation at once or after a
 * delay. SetPlatform attaches the figure to a platform and picks a first target; from then on
 * Update moves it every frame and picks another target on arrival, until ToDefault clears the
 * platform.
 */
#include "game/human/HumanSkinUI.h"

#include <cmath>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(HumanSkinUI, engine::Component);
void HumanSkinUI::Reflect(engine::TypeBuilder<HumanSkinUI>& t) {
    t.Field("anim_idle", &HumanSkinUI::anim_idle).Field("anim_active", &HumanSkinUI::anim_active);
}

const std::string& HumanSkinUI::SkinName() const { return gameObject()->name(); }
void HumanSkinUI::SetSkinName(const std::string& name) { gameObject()->SetName(name); }

engine::ui::RectTransform* HumanSkinUI::Rect() {
    if (!rectTransform) rectTransform = GetComponent<engine::ui::RectTransform>();
    return rectTransform.get();
}

// Being const, it looks the rectangle up without storing it. With no rectangle it gives the zero
// vector.
engine::Vec2 HumanSkinUI::Position() const {
    engine::ui::RectTransform* rect =
        rectTransform ? rectTransform.get() : GetComponent<engine::ui::RectTransform>();
    return rect ? rect->anchoredPosition() : engine::Vec2{};
}

void HumanSkinUI::SetPosition(engine::Vec2 position) {
    if (engine::ui::RectTransform* rect = Rect()) rect->SetAnchoredPosition(position);
}

void HumanSkinUI::SetFlip(bool faceRight) {
    const float facing = faceRight ? 1.0f : -1.0f;
    if (!skeGrap) {
        engine::Vec3 scale = transform()->localScale();
        // Only the sign of x changes, so the figure's size survives: -2 turned right becomes 2.
        transform()->SetLocalScale({facing * std::fabs(scale.x), scale.y, scale.z});
        return;
    }
    skeGrap->SetScaleX(facing);
}

void HumanSkinUI::Init(const std::string& skinName) {
    gameObject()->SetName(skinName);
    skeGrap = GetComponent<engine::anim::SkeletonGraphic>();
    rectTransform = GetComponent<engine::ui::RectTransform>();
}

void HumanSkinUI::ToDefault() {
    isActive = false;
    platform = nullptr;
    if (!skeGrap || !anim_active) return;
    if (auto* state = skeGrap->animationState(); state && anim_idle) state->SetAnimation(0, anim_idle, true);
}

void HumanSkinUI::PlayActive() {
    if (!skeGrap || !anim_active) return;
    if (auto* state = skeGrap->animationState()) state->SetAnimation(0, anim_active, true);
}

void HumanSkinUI::ToActive() {
    isActive = true;
    PlayActive();
}

// IsActive reads true at once, while the animation waits for the delay. On an inactive or disabled
// component no routine starts.
void HumanSkinUI::ToActive(float delay) {
    isActive = true;
    if (isActiveAndEnabled()) StartRoutine(ActiveAfter(delay));
}

engine::Routine HumanSkinUI::ActiveAfter(float delay) {
    if (delay > 0.0f) co_await engine::Seconds(delay);
    PlayActive();
}

void HumanSkinUI::SetPlatform(engine::ui::RectTransform* platform_) {
    if (!platform_) return;
    transform()->SetParent(platform_->transform(), false);
    const float width = platform_->rect().width;
    engine::ui::RectTransform* rect = Rect();
    const float height = rect ? rect->rect().height : 0.0f;
    // A height of 200 at scale 1 gives a y of 48.
    SetPosition({engine::Random::Range(-width * 0.5f, width * 0.5f),
                 height * 0.5f * transform()->localScale().y - 2.0f - 50.0f});
    SetFlip(engine::Random::Range(0, 100) < 50);
    // Must be set before SetTaget, which returns early without a platform.
    platform = platform_;
    SetTaget();
}

void HumanSkinUI::SetTaget() {
    if (!platform) return;
    const float width = platform->rect().width;
    const engine::Vec2 at = Position();
    // A platform 300 wide gives an x between -150 and 150. Keeping y makes the stroll level.
    tagetPosition = {engine::Random::Range(-width * 0.5f, width * 0.5f), at.y};
    SetFlip(at.x < tagetPosition.x);
}

void HumanSkinUI::Move() {
    if (!platform) return;
    // The limit is on the squared distance, so it means about 0.00001 units. MoveTowards does not
    // overshoot, so the figure lands on its target and turns to a new one next frame.
    if ((Position() - tagetPosition).sqrMagnitude() < 1e-10f) SetTaget();
    SetPosition(
        engine::Vec2::MoveTowards(Position(), tagetPosition, _stroll_speed * engine::Time::deltaTime()));
}

void HumanSkinUI::Update() { Move(); }

} // namespace Tarnwick::Game::Human
