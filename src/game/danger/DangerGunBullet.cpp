/*
 * Flies a bullet in a straight line until it leaves the play area or bursts, then passes it to
 * DangerGun::Trashs_Add instead of destroying it. The collider's enabled flag doubles as the
 * flying or exploding state, so Update, OnCollisionEnter2D and OnHit_Human each test it before
 * acting. ResetBullet undoes what OnHit_Human changed: the deadly flag, the collider and the
 * picture.
 */
#include "game/danger/DangerGunBullet.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/danger/DangerGun.h"
#include "tool/resolution/CameraRect.h"

namespace Tarnwick::Game::Danger {

ENGINE_REGISTER_COMPONENT(DangerGunBullet, DangerObject);
void DangerGunBullet::Reflect(engine::TypeBuilder<DangerGunBullet>& t) {
    t.Field("barrierLayers", &DangerGunBullet::barrierLayers)
        .Field("spriteBullet", &DangerGunBullet::spriteBullet)
        .Field("explosions", &DangerGunBullet::explosions)
        .Field("velocityMove", &DangerGunBullet::velocityMove)
        .Field("velocityExplosion", &DangerGunBullet::velocityExplosion)
        .Field("clipExplosion", &DangerGunBullet::clipExplosion);
}

engine::SpriteRenderer* DangerGunBullet::Render() {
    if (!render) render = GetComponent<engine::SpriteRenderer>();
    return render.get();
}

engine::BoxCollider2D* DangerGunBullet::BoxCollider() {
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
    return boxCollider.get();
}

// A bullet with no collider reads as flying.
bool DangerGunBullet::IsExplosion() {
    engine::BoxCollider2D* box = BoxCollider();
    return box && !box->enabled();
}

void DangerGunBullet::SetIsExplosion(bool value) {
    if (engine::BoxCollider2D* box = BoxCollider()) box->SetEnabled(!value);
}

void DangerGunBullet::ResetBullet() {
    isEnable = true;
    SetIsExplosion(false);
    if (engine::SpriteRenderer* r = Render()) r->SetSprite(spriteBullet);
}

void DangerGunBullet::Update() {
    if (IsExplosion() || !IsRunning()) return;
    const engine::Vec2 step = transform()->right() * (velocityMove * engine::Time::deltaTime());
    transform()->Translate({step.x, step.y, 0.0f});
    const engine::Vec2 at = transform()->position();
    if (auto* frame = KTool::FixResolution::CameraRect::Instance()) {
        // The limit is the frame's width plus height, so a 16 by 9 frame lets a bullet get 25
        // units from the frame's position. With no frame the limit is 50 units from the world
        // origin.
        if (engine::Vec2::Distance(at, frame->Position()) > frame->Width() + frame->Height())
            DangerGun::Trashs_Add(this);
    } else if (at.magnitude() >= 50.0f) {
        DangerGun::Trashs_Add(this);
    }
}

void DangerGunBullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsExplosion()) return;
    engine::GameObject* other = collision.gameObject();
    if (other && LayerIn(other->layer(), barrierLayers)) OnHit_Human();
}

void DangerGunBullet::OnHit_Human() {
    // A barrier contact and a person's hit can both reach the same bullet; the first one starts
    // the burst and later ones stop here.
    if (IsExplosion()) return;
    isEnable = false;
    // With the collider off, Update stops moving the bullet while the pictures play.
    SetIsExplosion(true);
    PlaySound(clipExplosion, 0.6f);
    StartRoutine(ExplosionAnimation(
        Render(), explosions, velocityExplosion, [] { return IsRunning(); },
        [this] { DangerGun::Trashs_Add(this); }));
}

} // namespace Tarnwick::Game::Danger
