/*
 * Works out the edges of a flat surface from its box collider, found through one cached lookup.
 * Each edge is computed on demand from the current position, scale and collider, so nothing needs
 * refreshing when the object moves.
 */
#include "game/house/GroundSquare.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace Tarnwick::Game {

ENGINE_REGISTER_COMPONENT(GroundSquare, Ground);
void GroundSquare::Reflect(engine::TypeBuilder<GroundSquare>& t) {
    t.Field("boxCollider", &GroundSquare::boxCollider);
}

engine::BoxCollider2D* GroundSquare::BoxCollider() {
    if (!boxCollider) boxCollider = GetComponent<engine::BoxCollider2D>();
    return boxCollider.get();
}

// Bounds from the object's position and local scale; rotation is not taken into account.
float GroundSquare::MaxX() {
    engine::BoxCollider2D* box = BoxCollider();
    // With no box, the left and right edges both fall on the object's position, as do the top and
    // bottom ones.
    if (!box) return transform()->position().x;
    return transform()->position().x + (box->offset().x + box->size().x * 0.5f) * transform()->localScale().x;
}

float GroundSquare::MinX() {
    engine::BoxCollider2D* box = BoxCollider();
    if (!box) return transform()->position().x;
    return transform()->position().x + (box->offset().x - box->size().x * 0.5f) * transform()->localScale().x;
}

float GroundSquare::MaxY() {
    engine::BoxCollider2D* box = BoxCollider();
    if (!box) return transform()->position().y;
    // The size is the full height, hence the half: position 2, offset 0, size 3 and scale 2 give a
    // top of 5 and, in MinY, a bottom of -1.
    return transform()->position().y + (box->offset().y + box->size().y * 0.5f) * transform()->localScale().y;
}

float GroundSquare::MinY() {
    engine::BoxCollider2D* box = BoxCollider();
    if (!box) return transform()->position().y;
    return transform()->position().y + (box->offset().y - box->size().y * 0.5f) * transform()->localScale().y;
}

} // namespace Tarnwick::Game
