/*
 * Builds small physics scenes and records the contacts they produce. The builders create an object
 * in the fixture's world, place it and set its layer before adding a collider, and they return
 * that collider so a test can refine it. Nothing is reported until frames are run, after which a
 * recorder attached to either side holds the counts and the last partner.
 */
#pragma once
// Shared helpers for the physics tests: a world, shape builders and a contact recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

/// Counts every contact callback its object receives, and remembers the last other collider.
class ContactRecorder : public engine::Component {
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0, collisionEnter = 0, collisionExit = 0;
    // Meant for comparing addresses: it is not cleared when that collider is destroyed later.
    engine::Collider2D* lastOther = nullptr;
    // Tells a callback that passed null from no callback at all, since lastOther starts as null
    // too.
    bool lastOtherWasNull = false;
    engine::Collision2D lastCollision;

    void OnTriggerEnter2D(engine::Collider2D* other) override {
        Note(other);
        ++triggerEnter;
    }
    void OnTriggerStay2D(engine::Collider2D* other) override {
        Note(other);
        ++triggerStay;
    }
    void OnTriggerExit2D(engine::Collider2D* other) override {
        Note(other);
        ++triggerExit;
    }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        Note(c.collider);
        // Kept on enter alone, so its contacts and velocity can still be read after the exit.
        lastCollision = c;
        ++collisionEnter;
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override {
        Note(c.collider);
        ++collisionExit;
    }

private:
    void Note(engine::Collider2D* other) {
        lastOther = other;
        lastOtherWasNull = other == nullptr;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The clock is static and outlives each test's world, so it is reset for every test to start
    // alike.
    void SetUp() override { engine::Time::Reset(); }

    engine::GameObject* Object(const std::string& name, engine::Vec2 at, const char* layer = "Default") {
        auto* g = world.CreateGameObject(name);
        g->transform()->SetPosition(at);
        g->SetLayer(engine::Layers::NameToLayer(layer));
        return g;
    }
    engine::BoxCollider2D* Box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                               const char* layer = "Default") {
        auto* c = Object(name, at, layer)->AddComponent<engine::BoxCollider2D>();
        c->SetSize(size);
        return c;
    }
    engine::CircleCollider2D* Circle(const std::string& name, engine::Vec2 at, float radius,
                                     const char* layer = "Default") {
        auto* c = Object(name, at, layer)->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(radius);
        return c;
    }
    /// Runs whole frames of one fixed step each.
    void Steps(int n) {
        // One fixed step's time per frame keeps n equal to the number of physics steps, which the
        // stay counts rely on.
        for (int i = 0; i < n; ++i) world.Frame(engine::Time::fixedDeltaTime());
    }

    engine::World world;
};

inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, float tol, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

} // namespace physicstest
