// Triggers on bodies: Box2D never holds them, yet a body weighs and moves exactly as if it did, and queries
// find them wherever they are.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "support/ParamName.h"

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyConstraints2D;
using engine::Vec2;

namespace physicstest {
namespace {

/// The colliders one body carries: each made on the object, a trigger or not.
struct BodyShapes {
    std::string name;
    std::function<std::vector<engine::Collider2D*>(engine::GameObject*)> make;
};

void PrintTo(const BodyShapes& shapes, std::ostream* os) { *os << shapes.name; }

/// What a body does after a release: its inertia and where a kick and a spin take it.
struct Flight {
    float inertia = 0;
    Vec2 velocity, position;
    float angularVelocity = 0, rotation = 0;
};

/// A frozen body carrying the shapes is released with a kick and a spin, as a person that dies; in a world of
/// its own so two flights start alike.
Flight Fly(const BodyShapes& shapes, bool triggers) {
    engine::Time::Reset();
    engine::World world;
    auto* g = world.CreateGameObject("Body");
    g->transform()->SetPosition({0.25f, -0.75f});
    g->transform()->SetRotation(10.0f);
    for (engine::Collider2D* c : shapes.make(g)) c->SetIsTrigger(triggers && c->isTrigger());
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetMass(25);
    rb->SetAngularDrag(0.5f);
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    for (int i = 0; i < 5; ++i) world.Frame(engine::Time::fixedDeltaTime());
    rb->SetConstraints(RigidbodyConstraints2D::None);
    rb->AddForce({-120, 80}, ForceMode2D::Impulse);
    rb->AddTorque(-13, ForceMode2D::Impulse);
    for (int i = 0; i < 30; ++i) world.Frame(engine::Time::fixedDeltaTime());
    return {rb->inertia(), rb->velocity(), g->transform()->position(), rb->angularVelocity(),
            g->transform()->rotation()};
}

template <typename T>
T* Add(engine::GameObject* g, Vec2 offset, bool trigger) {
    auto* c = g->AddComponent<T>();
    c->SetOffset(offset);
    c->SetIsTrigger(trigger);
    return c;
}

/// Trigger flags say which colliders become triggers in the trigger flight; the other flight has only solids.
const BodyShapes bodyShapes[] = {
    {"person capsule",
     [](engine::GameObject* g) -> std::vector<engine::Collider2D*> {
         auto* c = Add<engine::CapsuleCollider2D>(g, {0, 0}, true);
         c->SetSize({0.3f, 0.56f});
         return {c};
     }},
    {"capsule off centre",
     [](engine::GameObject* g) -> std::vector<engine::Collider2D*> {
         auto* c = Add<engine::CapsuleCollider2D>(g, {0.1f, -0.2f}, true);
         c->SetSize({0.7f, 0.4f});
         c->SetDirection(engine::CapsuleDirection2D::Horizontal);
         return {c};
     }},
    {"box and circle",
     [](engine::GameObject* g) -> std::vector<engine::Collider2D*> {
         auto* box = Add<engine::BoxCollider2D>(g, {0.3f, 0.1f}, true);
         box->SetSize({0.6f, 0.2f});
         auto* circle = Add<engine::CircleCollider2D>(g, {-0.4f, 0.25f}, true);
         circle->SetRadius(0.15f);
         return {box, circle};
     }},
    {"trigger over a solid",
     [](engine::GameObject* g) -> std::vector<engine::Collider2D*> {
         auto* solid = Add<engine::BoxCollider2D>(g, {0.2f, 0}, false);
         solid->SetSize({0.5f, 0.5f});
         auto* trigger = Add<engine::CircleCollider2D>(g, {-0.3f, 0.4f}, true);
         trigger->SetRadius(0.3f);
         return {solid, trigger};
     }},
    {"solid over a trigger",
     [](engine::GameObject* g) -> std::vector<engine::Collider2D*> {
         auto* trigger = Add<engine::CapsuleCollider2D>(g, {0, 0.3f}, true);
         trigger->SetSize({0.3f, 0.9f});
         auto* solid = Add<engine::CircleCollider2D>(g, {0.35f, -0.1f}, false);
         solid->SetRadius(0.2f);
         return {trigger, solid};
     }},
};

class TriggerBodyMass : public ::testing::TestWithParam<BodyShapes> {};

TEST_P(TriggerBodyMass, ABodyFliesAsIfItsTriggersWereSolid) {
    const Flight solid = Fly(GetParam(), false);
    const Flight trigger = Fly(GetParam(), true);
    // To the last bit: saved plays replay frame for frame.
    EXPECT_EQ(trigger.inertia, solid.inertia);
    EXPECT_EQ(trigger.velocity.x, solid.velocity.x);
    EXPECT_EQ(trigger.velocity.y, solid.velocity.y);
    EXPECT_EQ(trigger.position.x, solid.position.x);
    EXPECT_EQ(trigger.position.y, solid.position.y);
    EXPECT_EQ(trigger.angularVelocity, solid.angularVelocity);
    EXPECT_EQ(trigger.rotation, solid.rotation);
    EXPECT_GT(solid.inertia, 0.0f);
    EXPECT_NE(solid.rotation, 10.0f) << "the spin turned it";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerBodyMass, ::testing::ValuesIn(bodyShapes),
                         [](const auto& info) { return testsupport::ParamName(info.param.name); });

class TriggerQueries : public PhysicsTest {};

TEST_F(TriggerQueries, QueriesFindATriggerWhereverItIsMoved) {
    auto* g = Object("Person", {0, 0}, "Human");
    auto* capsule = g->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize({0.3f, 0.56f});
    capsule->SetIsTrigger(true);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetConstraints(RigidbodyConstraints2D::FreezeAll);
    const auto all = engine::Physics2D::AllLayers;
    Steps(1);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}, all), capsule);

    // Moved by code between steps, as a walking person is: seen at the new place at once, not at the old.
    g->transform()->SetPosition({3, 1});
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}, all), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({3, 1}, all), capsule);
    EXPECT_EQ(engine::Physics2D::CircleCast({3, -3}, 0.1f, {0, 1}, 10, all).collider, capsule);
    Steps(1);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({3, 1}, all), capsule) << "a step leaves a frozen body put";

    rb->SetSimulated(false);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({3, 1}, all), nullptr) << "a body out of the simulation";
    rb->SetSimulated(true);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({3, 1}, all), capsule);

    capsule->SetIsTrigger(false);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({3, 1}, all), capsule) << "the same collider made solid";
    capsule->SetIsTrigger(true);
    capsule->SetEnabled(false);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({3, 1}, all), nullptr) << "a disabled collider";
    capsule->SetEnabled(true);

    // Released, it falls, and queries follow it.
    rb->SetConstraints(RigidbodyConstraints2D::None);
    Steps(25);
    const Vec2 at = g->transform()->position();
    EXPECT_LT(at.y, 0.0f);
    EXPECT_EQ(engine::Physics2D::OverlapPoint(at, all), capsule);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({3, 1}, all), nullptr);
}

} // namespace
} // namespace physicstest
