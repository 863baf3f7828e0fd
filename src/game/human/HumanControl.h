#pragma once
// One person of a level: waits on a house or block, slides along the rope, dies or is saved.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/core/Routine.h"
#include "game/human/HumanState.h"

namespace engine {
class AudioClip;
class CapsuleCollider2D;
class Collider2D;
class Prefab;
class Rigidbody2D;
} // namespace engine

namespace Tarnwick::Game {
class Ground;
}

namespace Tarnwick::Game::Human {

class EffectDieControl;
class EffectHelpControl;
class HumanSkin;

class HumanControl : public engine::Component {
public:
    ENGINE_REFLECT(HumanControl);

    /// The state; setting Frighten through here restarts the help-bubble cycle.
    HumanState State() const { return state; }
    virtual void SetState(HumanState s);
    /// Sets the state field alone, without side effects.
    void SetStateField(HumanState s) { state = s; }

    /// Resets a pooled person for another level.
    virtual void Init(bool isFollowHuman);
    /// Finishes a new person: dresses it in an instance of the skin template.
    virtual void Init(const std::shared_ptr<engine::Prefab>& skinPrefab, bool isFollowHuman);

    /// Places the person on a side of a ground, at a random place along it when asked (else centred).
    virtual void SetGroundTop(Ground* ground, bool random);
    virtual void SetGroundBot(Ground* ground, bool random);
    virtual void SetGroundRight(Ground* ground, bool random);
    virtual void SetGroundLeft(Ground* ground, bool random);
    /// Starts walking to and fro on the ground after a delay (only standing upright on top of it).
    virtual void StartMovingInGround(float delay);
    /// Whether the rope has room for this person at a distance along it.
    virtual bool CheckRopeSpace(float distance);
    /// Puts the person on the rope at a distance along it; it waits there for room, then slides.
    virtual void SetInRope(float distance);
    /// Killed while sliding: falls off the rope, spinning.
    virtual void Die();
    virtual std::string SkinName() const;

    engine::CapsuleCollider2D* CapsuleCollider2D();
    engine::Rigidbody2D* Rigidbody2D();
    HumanSkin* GetHumanSkin() const { return humanSkin.get(); }
    EffectHelpControl* EffectHelp() const { return effectHelp.get(); }
    EffectDieControl* EffectDie() const { return effectDie.get(); }
    Ground* GetGround() const { return ground.get(); }
    bool IsFollowHuman() const { return isFollowHuman; }
    /// Along the rope from its start; -1 before entering the rope (also while waiting for room) and after
    /// death.
    float DistanceInRope() const { return distanceInRope; }
    float VelocityMove() const { return velocityMove; }
    float VelocityInRope() const { return velocityInRope; }
    /// The collider's width, by the object's vertical scale.
    float Width();
    /// The collider's height, by the object's vertical scale.
    float Height();

    /// The impulse and torque that throw a killed person off the rope: each axis ±a, a in [50, 199];
    /// torque ±b, b in [5, 19]; signs independent.
    static void DrawDeathImpulse(engine::Vec2& force, float& torque);

    void OnTriggerStay2D(engine::Collider2D* other) override;

protected:
    engine::Routine MovingInGround(float delay);
    engine::Routine MovingInRope(float distance);
    void PlaceOnGround(Ground* ground, float rotation, engine::Vec2 position);
    /// Half the height plus the collider's drop below the object's origin.
    float HalfHeightOverGround();
    void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
    void StopWalking();
    void Freeze();

    engine::Ref<EffectHelpControl> effectHelp;
    engine::Ref<EffectDieControl> effectDie;
    float velocityMove = 1.0f;
    float velocityInRope = 5.0f;
    engine::Ref<engine::CapsuleCollider2D> capsuleCollider2D;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
    engine::Ref<HumanSkin> humanSkin;
    engine::Ref<Ground> ground;
    HumanState state = HumanState::Frighten;
    bool isFollowHuman = false;
    float distanceInRope = -1.0f;

private:
    engine::RoutineHandle walking;
};

} // namespace Tarnwick::Game::Human
