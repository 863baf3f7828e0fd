/*
 * Works out the edges of a round surface from its collider's offset and radius, scaled and added
 * to the object's position. The four edge methods read these afresh on each call, so they follow a
 * moving surface.
 */
#include "game/house/GroundCircle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(GroundCircle, Ground);
void GroundCircle::Reflect(engine::TypeBuilder<GroundCircle>& t) {
    t.Field("circleCollider", &GroundCircle::circleCollider);
}

engine::CircleCollider2D* GroundCircle::CircleCollider() {
    if (!circleCollider) circleCollider = GetComponent<engine::CircleCollider2D>();
    return circleCollider.get();
}

// Each axis takes its own scale, as the box does; rotation is not taken into account.
float GroundCircle::MaxX() {
    engine::CircleCollider2D* c = CircleCollider();
    // Without a collider the surface shrinks to the object's position, here and in the other three
    // edges.
    if (!c) return transform()->position().x;
    // The offset is scaled together with the radius: position 5, offset 0.5, radius 1 and scale 2
    // give 8, and MinX gives 4.
    return transform()->position().x + (c->offset().x + c->radius()) * transform()->localScale().x;
}

float GroundCircle::MinX() {
    engine::CircleCollider2D* c = CircleCollider();
    if (!c) return transform()->position().x;
    return transform()->position().x + (c->offset().x - c->radius()) * transform()->localScale().x;
}

float GroundCircle::MaxY() {
    engine::CircleCollider2D* c = CircleCollider();
    if (!c) return transform()->position().y;
    return transform()->position().y + (c->offset().y + c->radius()) * transform()->localScale().y;
}

float GroundCircle::MinY() {
    engine::CircleCollider2D* c = CircleCollider();
    if (!c) return transform()->position().y;
    return transform()->position().y + (c->offset().y - c->radius()) * transform()->localScale().y;
}

} // namespace Tarnwick::Game
