#pragma once
// A person's figure on the interface: stands, plays its lively animation, or strolls on a platform.
#include <string>

#include "engine/anim/AnimationReference.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
namespace anim {
class SkeletonGraphic;
}
namespace ui {
class RectTransform;
}
} // namespace engine

namespace Tarnwick::Game::Human {

class HumanSkinUI : public engine::Component {
public:
    ENGINE_REFLECT(HumanSkinUI);

    static constexpr float _stroll_speed = 100.0f;

    const std::string& SkinName() const;
    void SetSkinName(const std::string& name);
    /// The figure's anchored position.
    engine::Vec2 Position() const;
    void SetPosition(engine::Vec2 position);
    /// Faces right when true.
    void SetFlip(bool faceRight);
    bool IsActive() const { return isActive; }
    engine::ui::RectTransform* Platform() const { return platform.get(); }
    engine::Vec2 TagetPosition() const { return tagetPosition; }
    engine::anim::SkeletonGraphic* SkeGrap() const { return skeGrap.get(); }

    /// Names the figure and finds its picture and rectangle.
    virtual void Init(const std::string& skinName);
    /// Stands still, off any platform.
    virtual void ToDefault();
    virtual void ToActive();
    /// The lively animation after a delay.
    virtual void ToActive(float delay);
    /// Puts the figure on a platform at a random place, facing a random way, and starts it strolling.
    virtual void SetPlatform(engine::ui::RectTransform* platform);

    void Update() override;

protected:
    /// A new stroll target on the platform, and turns to face it.
    void SetTaget();
    void Move();
    void PlayActive();
    engine::Routine ActiveAfter(float delay);

    engine::anim::AnimationReference anim_idle;
    engine::anim::AnimationReference anim_active;
    engine::Ref<engine::anim::SkeletonGraphic> skeGrap;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    bool isActive = false;
    engine::Ref<engine::ui::RectTransform> platform;
    engine::Vec2 tagetPosition;

private:
    engine::ui::RectTransform* Rect();
};

} // namespace Tarnwick::Game::Human
