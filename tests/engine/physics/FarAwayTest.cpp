// Objects a crafted level puts beyond what Box2D can hold: Box2D must never see them (it aborts on
// degenerate or non-finite shapes); they rejoin the world once they are back in range.
#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Physics2D;
using engine::Vec2;

namespace physicstest {
namespace {

class FarAway : public PhysicsTest {};

TEST_F(FarAway, ShapesBeyondTheWorldAreLeftOutLoggedAndComeBack) {
    engine::Log::Clear();
    const float huge = 3e38f;
    auto* body = Box("Flung", {huge, -huge}, {1, 1}, "Barrier");
    body->transform()->SetLocalScale({huge, huge, 1});
    body->gameObject()->AddComponent<engine::Rigidbody2D>();
    auto* lost = Circle("Lost", {0, 0}, 1.0f, "Barrier");
    lost->transform()->SetPosition({std::numeric_limits<float>::infinity(), 0});
    auto* wall = Box("Wall", {0, 0}, {2, 2}, "Barrier");
    Steps(30); // Box2D would abort here on a degenerate polygon or a non-finite body
    bool logged = false;
    for (const auto& e : engine::Log::Recent())
        if (e.text.find("physics: Flung lies beyond") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}, 10).collider, wall) << "what is in range still works";

    lost->transform()->SetPosition({5, 5});
    Steps(2);
    EXPECT_EQ(Physics2D::Raycast({5, 0}, {0, 1}, 10).collider, lost) << "back in range, back in the world";
}

} // namespace
} // namespace physicstest
