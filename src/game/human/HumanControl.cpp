/*
 * Takes a person from waiting to rescue or death. A frightened person stands or walks on a ground
 * until SetInRope starts the slide, which waits for room, follows the rope and hands the person to
 * the safe house at its end. Trigger contacts let waiting followers join a slider and let dangers
 * kill one. Walking and sliding are separate routines that both write the position, and they watch
 * state and ground to know when to end.
 */
#include "game/human/HumanControl.h"

#include <algorithm>
#include <cmath>

#include "data/GameSetting.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/GameControl.h"
#include "game/danger/DangerObject.h"
#include "game/house/Ground.h"
#include "game/house/HouseControl.h"
#include "game/human/EffectDieControl.h"
#include "game/human/EffectHelpControl.h"
#include "game/human/HumanManager.h"
#include "game/human/HumanSkin.h"
#include "game/rope/RopeControl.h"
#include "tool/sound/SoundManager.h"

namespace Tarnwick::Game::Human {

ENGINE_REGISTER_COMPONENT(HumanControl, engine::Component);
void HumanControl::Reflect(engine::TypeBuilder<HumanControl>& t) {
    t.Field("effectHelp", &HumanControl::effectHelp)
        .Field("effectDie", &HumanControl::effectDie)
        .Field("velocityMove", &HumanControl::velocityMove)
        .Field("velocityInRope", &HumanControl::velocityInRope);
}

void HumanControl::SetState(HumanState s) {
    state = s;
    // Only this path raises the help bubble; the Init methods write state directly and leave the
    // bubble alone.
    if (s == HumanState::Frighten && effectHelp) effectHelp->SetShow();
}

engine::CapsuleCollider2D* HumanControl::CapsuleCollider2D() {
    // Looked up on first use and then kept; while none is found, later calls search again.
    if (!capsuleCollider2D) capsuleCollider2D = GetComponent<engine::CapsuleCollider2D>();
    return capsuleCollider2D.get();
}

engine::Rigidbody2D* HumanControl::Rigidbody2D() {
    if (!rigidbody2D) rigidbody2D = GetComponent<engine::Rigidbody2D>();
    return rigidbody2D.get();
}

float HumanControl::Width() {
    engine::CapsuleCollider2D* c = CapsuleCollider2D();
    return c ? c->size().x * transform()->localScale().y : 0.0f;
}

float HumanControl::Height() {
    engine::CapsuleCollider2D* c = CapsuleCollider2D();
    return c ? c->size().y * transform()->localScale().y : 0.0f;
}

std::string HumanControl::SkinName() const { return humanSkin ? humanSkin->SkinName() : std::string(); }

void HumanControl::Freeze() {
    if (engine::Rigidbody2D* body = Rigidbody2D()) {
        // Undoes the release made in Die, and the leftover speed and spin are cleared so that a
        // reused person does not drift.
        body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
    }
}

void HumanControl::Init(bool isFollowHuman_) {
    Freeze();
    transform()->SetLocalRotation(0.0f);
    if (effectDie) effectDie->SetDeactive();
    state = HumanState::Frighten;
    isFollowHuman = isFollowHuman_;
    // Minus one means not on the rope, since 0 is a real place at its start.
    distanceInRope = -1.0f;
    ground = nullptr;
    if (humanSkin) humanSkin->SetAnimNone();
}

void HumanControl::Init(const std::shared_ptr<engine::Prefab>& skinPrefab, bool isFollowHuman_) {
    if (effectDie) effectDie->SetDeactive();
    state = HumanState::Frighten;
    isFollowHuman = isFollowHuman_;
    distanceInRope = -1.0f;
    ground = nullptr;
    // The state is already reset by now, so a missing skin leaves a usable person without a
    // picture.
    if (!skinPrefab || !skinPrefab->root()) return;
    engine::GameObject* skinObject = engine::Instantiate(skinPrefab->root(), transform());
    skinObject->SetName(skinPrefab->root()->name());
    humanSkin = skinObject->GetComponent<HumanSkin>();
    if (humanSkin) {
        humanSkin->Init();
        humanSkin->SetAnimNone();
    }
}

float HumanControl::HalfHeightOverGround() {
    engine::CapsuleCollider2D* c = CapsuleCollider2D();
    const float offsetY = c ? c->offset().y : 0.0f;
    // Distance from the transform to the feet. With a capsule height of 2, an offset of 0.2 and a
    // scale of 0.5 it is 1 * 0.5 - 0.2 * 0.5 = 0.4.
    return Height() * 0.5f - offsetY * transform()->localScale().y;
}

void HumanControl::PlaceOnGround(Ground* ground_, float rotation, engine::Vec2 position) {
    ground = ground_;
    transform()->SetLocalRotation(rotation);
    // Depth is kept, so placing a person does not change their z.
    transform()->SetPosition({position.x, position.y, transform()->position().z});
}

void HumanControl::SetGroundTop(Ground* g, bool random) {
    if (!g) return;
    // Without random the person stands in the middle: edges at 2 and 6 give x = 4.
    const float x = random ? engine::Random::Range(g->MinX(), g->MaxX()) : (g->MinX() + g->MaxX()) * 0.5f;
    PlaceOnGround(g, 0.0f, {x, g->MaxY() + HalfHeightOverGround()});
}

void HumanControl::SetGroundBot(Ground* g, bool random) {
    if (!g) return;
    const float x = random ? engine::Random::Range(g->MinX(), g->MaxX()) : (g->MinX() + g->MaxX()) * 0.5f;
    // Turned upside down so the feet touch the underside, hence the half height is subtracted.
    PlaceOnGround(g, 180.0f, {x, g->MinY() - HalfHeightOverGround()});
}

void HumanControl::SetGroundRight(Ground* g, bool random) {
    if (!g) return;
    const float y = random ? engine::Random::Range(g->MinY(), g->MaxY()) : (g->MinY() + g->MaxY()) * 0.5f;
    // A turn of -90 points the head right and the feet left, against the block's right side.
    PlaceOnGround(g, -90.0f, {g->MaxX() + HalfHeightOverGround(), y});
}

void HumanControl::SetGroundLeft(Ground* g, bool random) {
    if (!g) return;
    const float y = random ? engine::Random::Range(g->MinY(), g->MaxY()) : (g->MinY() + g->MaxY()) * 0.5f;
    // Mirror of the right side: at 90 the head points left and the feet rest on the left edge.
    PlaceOnGround(g, 90.0f, {g->MinX() - HalfHeightOverGround(), y});
}

void HumanControl::StopWalking() {
    if (walking.IsRunning()) StopRoutine(walking);
}

void HumanControl::StartMovingInGround(float delay) {
    // Only people standing on top of a ground walk; those on a block's sides or bottom hold still.
    if (transform()->localRotation() != 0.0f) return;
    // A second walk would fight the first over the position.
    StopWalking();
    if (isActiveAndEnabled()) walking = StartRoutine(MovingInGround(delay));
}

engine::Routine HumanControl::MovingInGround(float delay) {
    if (delay > 0.0f) {
        co_await engine::Seconds(delay);
        // Resumed after Update: start stepping at the end of this frame, one step a frame.
        co_await engine::EndOfFrame();
    }
    if (humanSkin) humanSkin->SetAnimIdle();
    // Starting at the person's own place makes the first pass count as arrived, which draws the
    // first real target.
    engine::Vec3 target = transform()->position();
    while (true) {
        // Read again on each step, because clearing ground is how the slide and death end a walk.
        Ground* g = ground.get();
        if (!g) co_return;
        const engine::Vec3 at = transform()->position();
        const float minX = g->MinX(), maxX = g->MaxX();
        // A person at or past an edge also gets a new target between the edges, so they turn back
        // inwards.
        if (at.x <= minX || at.x >= maxX || std::fabs(at.x - target.x) < 0.01f) {
            target = {engine::Random::Range(minX, maxX), at.y, at.z};
            if (humanSkin) humanSkin->SetTaget(at.x, target.x);
        }
        // The target was given the person's own y, so the walk stays level.
        const engine::Vec2 next =
            engine::Vec2::MoveTowards(at, target, velocityMove * engine::Time::deltaTime());
        transform()->SetPosition({next.x, next.y, at.z});
        co_await engine::EndOfFrame();
    }
}

bool HumanControl::CheckRopeSpace(float distance) {
    // People live under the manager that made them.
    HumanManager* manager = gameObject()->GetComponentInParent<HumanManager>();
    if (!manager)
        if (GameControl* control = GameControl::Instance()) manager = control->GetHumanManager();
    // With no manager to ask, the rope counts as free.
    return manager ? manager->CheckDistanceInRope(this, distance) : true;
}

void HumanControl::SetInRope(float distance) {
    if (state == HumanState::InRope) return;
    // Set before the routine starts, so repeated trigger contacts while waiting for room do not
    // start a second slide.
    state = HumanState::InRope;
    // A slider still waiting for room reports -1, which becomes 0 here, the start of the rope.
    if (isActiveAndEnabled()) StartRoutine(MovingInRope(std::max(0.0f, distance)));
}

void HumanControl::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* sound = KTool::Sound::SoundManager::Instance()) sound->PlaySound(clip, 1.0f);
}

engine::Routine HumanControl::MovingInRope(float distance) {
    // Tries again once a frame until there is room. The person keeps their ground meanwhile, so
    // dangers do not yet hit them.
    while (!CheckRopeSpace(distance)) {
        co_await engine::EndOfFrame();
        // The state may have changed during the wait, and then this slide must not begin.
        if (state != HumanState::InRope) co_return;
    }

    if (effectHelp) effectHelp->SetHide();
    transform()->SetLocalRotation(0.0f);
    // Marks the person as having left the ground, which is what lets OnTriggerStay2D count danger
    // hits.
    ground = nullptr;
    // The walk must end before the slide writes positions, or both would move the person.
    StopWalking();
    // Followers who touch this person start their own slide from this distance.
    distanceInRope = distance;
    if (humanSkin) {
        PlayClip(humanSkin->ClipJump());
        humanSkin->SetAnimMove();
    }
    GameControl* control = GameControl::Instance();
    engine::Ref<DrawRope::RopeControl> rope = control ? control->GetRopeControl() : nullptr;
    if (!rope) co_return;
    // The rope cannot change while people are on it.
    const float length = rope->RopeDistance();

    while (state == HumanState::InRope) {
        if (!rope) co_return;
        const engine::Vec2 p = rope->Item_PointOfRope(distanceInRope);
        const engine::Vec3 at = transform()->position();
        if (humanSkin) humanSkin->SetTaget(at.x, p.x);
        transform()->SetPosition({p.x, p.y, at.z});
        // Tested after the move, so the person is placed on the rope's very end before being
        // handed over.
        if (distanceInRope >= length) {
            if (humanSkin) PlayClip(humanSkin->ClipRescue());
            // Cleared so that touching a later slider cannot pull a rescued person back onto the
            // rope.
            isFollowHuman = false;
            control = GameControl::Instance();
            if (House::HouseControl* safe = control ? control->HouseSafe() : nullptr) safe->Humans_Add(this);
            // Arrived: whatever the safe house made of the person, the slide is over.
            co_return;
        }
        co_await engine::EndOfFrame();
        // Capped at the length so the arrival test is met exactly: on a rope of 10, a step of 0.2
        // from 9.9 gives 10.
        distanceInRope = std::min(distanceInRope + velocityInRope * engine::Time::deltaTime(), length);
    }
}

void HumanControl::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other) return;
    engine::GameObject* touched = other->gameObject();
    if (isFollowHuman && state == HumanState::Frighten) {
        HumanControl* sliding = touched->GetComponent<HumanControl>();
        // The follower joins at the slider's distance, not at the start; SetInRope then waits
        // until that place is free.
        if (sliding && sliding->State() == HumanState::InRope) SetInRope(sliding->DistanceInRope());
    } else if (state == HumanState::InRope && !ground) {
        auto* danger = touched->GetComponent<Danger::DangerObject>();
        if (danger && danger->IsEnable()) {
            // Comes before OnHit_Human, so the danger's handler already finds the person in the
            // Die state.
            Die();
            danger->OnHit_Human();
        }
    }
}

void HumanControl::DrawDeathImpulse(engine::Vec2& force, float& torque) {
    // Draws 0 or 1 with the upper bound left out, giving -1 or 1.
    const auto sign = [] { return engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f; };
    const float a = static_cast<float>(engine::Random::Range(50, 200));
    const float b = static_cast<float>(engine::Random::Range(5, 20));
    // One strength serves both axes while the signs are drawn separately, so the push goes along a
    // diagonal: 100 may give (-100, 100).
    force = {sign() * a, sign() * a};
    torque = sign() * b;
}

void HumanControl::Die() {
    // Only a sliding person can die, so a second contact after the first hit does nothing.
    if (state != HumanState::InRope) return;
    ground = nullptr;
    // Also ends the slide, whose loop runs only while the state is InRope.
    state = HumanState::Die;
    distanceInRope = -1.0f;
    Data::GameSetting::Vibrate();
    if (humanSkin) {
        PlayClip(humanSkin->ClipDie());
        humanSkin->SetAnimNone();
    }
    if (effectDie) effectDie->SetAactive();
    if (engine::Rigidbody2D* body = Rigidbody2D()) {
        // Freeze had locked the body, so it is released before the impulses that throw it.
        body->SetConstraints(engine::RigidbodyConstraints2D::None);
        engine::Vec2 force;
        float torque = 0.0f;
        DrawDeathImpulse(force, torque);
        body->AddForce(force, engine::ForceMode2D::Impulse);
        body->AddTorque(torque, engine::ForceMode2D::Impulse);
    }
}

} // namespace Tarnwick::Game::Human
