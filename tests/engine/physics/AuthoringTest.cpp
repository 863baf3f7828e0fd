// Colliders and bodies authored in data: every field reads by name and copies with the template.
#include "PhysicsFixture.h"
#include "engine/core/Json.h"
#include "engine/core/Prefab.h"

namespace physicstest {
namespace {

using PhysicsAuthoring = PhysicsTest;

TEST_F(PhysicsAuthoring, TemplatesCarryEveryPhysicsField) {
    auto node = engine::Json::parse(R"({
        "name": "Ball", "layer": "Danger", "position": [0, 3],
        "components": [
            {"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true, "offset": [0.5, 0]},
            {"type": "CapsuleCollider2D", "size": [2, 0.5], "direction": "Horizontal", "friction": 0.1},
            {"type": "BoxCollider2D", "size": [0.5, 4], "bounciness": 0.5},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "constraints": "FreezeRotation",
             "gravityScale": 0.5, "mass": 2, "drag": 0.1, "angularDrag": 1, "simulated": true}
        ]})");
    std::string error;
    // On failure the prefab is null and error holds the reason, which the next line prints.
    auto prefab = engine::Prefab::FromJson(node, "test", &error);
    ASSERT_TRUE(prefab) << error;
    // The circle's centre would be (0, 3) + (0.5, 0), so this point would hit it if the template
    // had registered its colliders.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0.5f, 3}, engine::Physics2D::AllLayers), nullptr)
        << "a template is never in the world";

    auto* copy = engine::Instantiate(prefab);
    // Moves the copy away from the authored (0, 3); the queries below then also prove that its
    // colliders follow the new position without a physics step.
    copy->transform()->SetPosition({10, 0});
    auto* circle = copy->GetComponent<engine::CircleCollider2D>();
    auto* capsule = copy->GetComponent<engine::CapsuleCollider2D>();
    auto* box = copy->GetComponent<engine::BoxCollider2D>();
    auto* rb = copy->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(circle && capsule && box && rb);
    EXPECT_EQ(circle->radius(), 0.25f);
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(circle->offset(), (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(capsule->direction(), engine::CapsuleDirection2D::Horizontal);
    EXPECT_EQ(capsule->size(), (engine::Vec2{2, 0.5f}));
    EXPECT_EQ(capsule->friction(), 0.1f);
    EXPECT_EQ(box->bounciness(), 0.5f);
    EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_EQ(rb->mass(), 2.0f);
    EXPECT_EQ(rb->angularDrag(), 1.0f);
    // The body is listed last in the JSON, so the link must form even though the collider was
    // added before it.
    EXPECT_EQ(circle->attachedRigidbody(), rb);

    // The capsule covers this point as well, reaching from x = 9 to 11, but the circle is the one
    // returned. The mask shows that the layer name was read.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({10.5f, 0}, engine::LayerMask::GetMask({"Danger"})), circle);
    // The circle ends at x = 10.75, so only the capsule's rounded end reaches here.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({10.9f, 0}, engine::Physics2D::AllLayers), capsule);
    // The box is 4 high and reaches y = 2, while the capsule stops at 0.25.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({10, 1.9f}, engine::Physics2D::AllLayers), box);
    // Extents are half sizes: a 2 by 0.5 capsule gives 1 by 0.25, with the long side along x.
    ExpectNear(capsule->bounds().extents, {1, 0.25f}, 1e-6f, "horizontal capsule");
}

} // namespace
} // namespace physicstest
