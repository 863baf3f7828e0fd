/*
 * Casts a box from an emitter to find how far its beam reaches, stretches the collider and sprites
 * to that length, and cycles the pictures. DangerLazeEngine and DangerLazeEngineFlicker call it
 * from their routines, resizing before they step the pictures. The collider's width serves as the
 * record of the current length, and Pictures carries the timer and index from frame to frame.
 */
#include "game/danger/LazeBeam.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/danger/DangerLazeEngine.h"
#include "game/danger/DangerLazeEngineFlicker.h"
#include "tool/resolution/CameraRect.h"

namespace Tarnwick::Game::Danger {

namespace {
constexpr float _min_length = 0.1f;
constexpr float _resize_tolerance = 0.02f;
constexpr float _seconds_per_picture = 0.01f;
} // namespace

float LazeBeam::Reach() {
    if (auto* frame = KTool::FixResolution::CameraRect::Instance()) return frame->Width() + frame->Height();
    return 15.0f;
}

float LazeBeam::MeasureLength(engine::GameObject* emitter, engine::BoxCollider2D* box, int barrierMask) {
    const engine::Vec2 origin = emitter->transform()->position();
    const float reach = Reach();
    const float angle = emitter->transform()->rotation();
    const float radians = angle * engine::Mathf::Deg2Rad;
    const engine::Vec2 direction{std::cos(radians), std::sin(radians)};
    // Stays at full reach when no hit below is accepted.
    engine::Vec2 end = origin + direction * reach;
    // The cast square is as tall as the beam, so a barrier that touches only the beam's edge still
    // stops it.
    const float side = box ? box->size().y : 0.0f;
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::BoxCastAll(origin, {side, side}, angle, direction, reach, barrierMask)) {
        if (!hit.collider) continue;
        engine::GameObject* object = hit.collider->gameObject();
        // Beams pass through other emitters and through whatever already covers their mouth.
        if (object == emitter || hit.fraction <= 0.0f) continue;
        if (object->GetComponent<DangerLazeEngine>() || object->GetComponent<DangerLazeEngineFlicker>())
            continue;
        // The first accepted hit ends the search, so this relies on BoxCastAll listing hits from
        // near to far.
        end = hit.point;
        break;
    }
    return std::max(_min_length, engine::Vec2::Distance(origin, end));
}

void LazeBeam::Resize(float length) const {
    // A change from 2.00 to 2.01 is skipped. Small changes still add up, because the width stays
    // at the last applied length.
    if (!box || std::fabs(length - box->size().x) < _resize_tolerance) return;
    box->SetSize({length, box->size().y});
    // Half the length as offset keeps the near end at the emitter: a length of 6 covers 0 to 6.
    box->SetOffset({length * 0.5f, box->offset().y});
    if (!beam) return;
    beam->SetSize({length, beam->size().y});
    for (engine::SpriteRenderer* glow : {glowTop, glowBot})
        if (glow) glow->SetSize(beam->size());
}

void LazeBeam::Pictures::Step(const std::vector<std::shared_ptr<engine::Sprite>>& pictures,
                              const LazeBeam& parts) {
    // At 60 frames a second one frame outlasts the 0.01 second timer, but the frame that runs it
    // down returns here, so the picture changes every second frame.
    if (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        return;
    }
    timer = _seconds_per_picture;
    // Leaving here also keeps the modulo below from dividing by zero.
    if (pictures.empty()) return;
    // The list may be shorter than on the previous call.
    if (index >= pictures.size()) index = 0;
    if (parts.beam) {
        parts.beam->SetSprite(pictures[index]);
        for (engine::SpriteRenderer* glow : {parts.glowTop, parts.glowBot})
            if (glow) glow->SetSprite(parts.beam->sprite());
    }
    index = (index + 1) % pictures.size();
}

} // namespace Tarnwick::Game::Danger
