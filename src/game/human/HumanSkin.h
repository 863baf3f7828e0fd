#pragma once
// A person's look in a level: the skeletal figure under the person, its two animations and its sounds.
#include <memory>
#include <string>

#include "engine/anim/AnimationReference.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {
class AudioClip;
namespace anim {
class SkeletonAnimation;
}
} // namespace engine

namespace Tarnwick::Game::Human {

class HumanSkin : public engine::Component {
public:
    ENGINE_REFLECT(HumanSkin);

    /// The skin's object name: the person names its instance after the template.
    const std::string& SkinName() const;
    const std::shared_ptr<engine::AudioClip>& ClipJump() const { return clipJump; }
    const std::shared_ptr<engine::AudioClip>& ClipRescue() const { return clipRescue; }
    const std::shared_ptr<engine::AudioClip>& ClipDie() const { return clipDie; }
    engine::anim::SkeletonAnimation* SkeAnim() const { return skeAnim.get(); }
    engine::Vec2 Offset() const { return offset; }

    /// Places the skin under its person and finds the figure.
    virtual void Init();
    /// Stops animating: the figure keeps the pose it has.
    virtual void SetAnimNone();
    virtual void SetAnimIdle();
    virtual void SetAnimMove();
    /// Faces right when heading to a larger x, left when heading to a smaller one; equal values keep it.
    virtual void SetTaget(float currentX, float tagetX);

protected:
    engine::anim::AnimationReference anim_idle;
    engine::anim::AnimationReference anim_move;
    std::shared_ptr<engine::AudioClip> clipJump;
    std::shared_ptr<engine::AudioClip> clipRescue;
    std::shared_ptr<engine::AudioClip> clipDie;
    engine::Vec2 offset;
    engine::Ref<engine::anim::SkeletonAnimation> skeAnim;
};

} // namespace Tarnwick::Game::Human
