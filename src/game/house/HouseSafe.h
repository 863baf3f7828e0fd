#pragma once
// The safe house's vehicle: opens its door, takes the people and flies away.
#include <memory>
#include <string>

#include "engine/anim/AnimationReference.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class Renderer2D;
namespace anim {
class SkeletonAnimation;
}
} // namespace engine
namespace KTool::Sound {
class SoundItem;
}

namespace Tarnwick::Game::House {

class HouseSafe : public engine::Component {
public:
    ENGINE_REFLECT(HouseSafe);

    static constexpr float _move_velocity = 5.0f;
    /// Seconds into the flight after which the engine falls silent.
    static constexpr float _sound_time = 2.5f;

    /// The name the completion popup finds the same vehicle by.
    virtual std::string HouseName() const = 0;
    /// Where the vehicle flies to: far off the top corner it faces.
    virtual engine::Vec3 TagetPosition() const;
    /// Called by the house skin when this vehicle is chosen.
    virtual void Init();
    virtual void SetAnim_Idle();
    /// Opens the door, then idles with it open.
    virtual void SetAnim_OpenDoor();
    virtual void SetAnim_Go();
    /// Door opens, people board, then it flies off (started by the level's win animation).
    virtual engine::Routine MoveAnimation();
    /// Starts the same sequence on the vehicle itself.
    void MoveTo();
    /// Jumps to the flight target and silences the engine.
    virtual void MoveStop();
    /// Seconds from the door starting to open until the vehicle leaves: opening + open idle + 1.
    virtual float TimeOpenDoorAnim() const;

    engine::anim::SkeletonAnimation* SkeAnim() const { return skeAnim.get(); }
    /// The renderer on the picture's object.
    engine::Renderer2D* MeshRenderer() const;
    const engine::anim::AnimationReference& IdleAnim() const { return idleAnim; }
    const engine::anim::AnimationReference& OpenDoorAnim() const { return openDoorAnim; }
    const engine::anim::AnimationReference& IdleOpenDoorAnim() const { return idleOpenDoorAnim; }
    const engine::anim::AnimationReference& GoAnim() const { return goAnim; }
    const std::shared_ptr<engine::AudioClip>& ClipMove() const { return clipMove; }
    const std::string& IdleLayer() const { return idleLayer; }
    const std::string& GoLayer() const { return goLayer; }
    /// The engine sound while it plays, or null.
    KTool::Sound::SoundItem* GetSoundItem() const;
    /// The picture object's world position.
    engine::Vec3 Position() const;
    void SetPosition(engine::Vec3 position);
    /// The picture faces left (its horizontal scale is negative).
    bool FlipX() const;

protected:
    void StopSound();

    engine::Ref<engine::anim::SkeletonAnimation> skeAnim;
    engine::anim::AnimationReference idleAnim;
    engine::anim::AnimationReference openDoorAnim;
    engine::anim::AnimationReference idleOpenDoorAnim;
    engine::anim::AnimationReference goAnim;
    std::shared_ptr<engine::AudioClip> clipMove;
    std::string idleLayer;
    std::string goLayer;
    engine::Ref<KTool::Sound::SoundItem> soundItem;
};

} // namespace Tarnwick::Game::House
