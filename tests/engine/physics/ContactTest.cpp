// Trigger and collision callbacks: when they come, who receives them, and what survives them.
#include "PhysicsFixture.h"

using engine::Vec2;

namespace physicstest {

// Registered, so the callbacks reach it the way they reach the game's components (a type that keeps
// Component's empty callback of a kind is passed over for that kind).
ENGINE_REGISTER_COMPONENT(ContactRecorder, engine::Component);

/// Takes trigger enters only.
class EnterCounter : public engine::Component {
public:
    // Counts over the whole run and is not reset on exit, so leaving and returning takes it from 1
    // to 2.
    int enters = 0;
    void OnTriggerEnter2D(engine::Collider2D*) override { ++enters; }
};
ENGINE_REGISTER_COMPONENT(EnterCounter, engine::Component);

namespace {

using PhysicsContacts = PhysicsTest;

// One object carries two receivers: one overrides a single callback, the other overrides five.
// Each must get the kinds it takes, and the one that takes fewer must not cut off the other.
TEST_F(PhysicsContacts, AReceiverGetsTheKindsItTakesBesideOnesThatTakeNone) {
    const engine::ComponentType* type = engine::ComponentRegistry::Get().Find(typeid(EnterCounter));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->hasTriggerEnter);
    EXPECT_FALSE(type->hasTriggerStay || type->hasTriggerExit || type->hasCollisionEnter ||
                 type->hasCollisionExit);

    // The box reaches x = 0.5 and the circle starts at 0.6 - 0.25 = 0.35, so they overlap by 0.15
    // from the first step.
    auto* hazard = Box("Saw", {0, 0}, {1, 1}, "Danger");
    auto* person = Circle("Person", {0.6f, 0}, 0.25f, "Human");
    person->SetIsTrigger(true);
    auto* counter = person->gameObject()->AddComponent<EnterCounter>();
    auto* seen = person->gameObject()->AddComponent<ContactRecorder>();
    Steps(3);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(seen->triggerEnter, 1);
    EXPECT_EQ(seen->triggerStay, 3);
    // At x = 3 the circle's near edge is at 2.75, well clear of the box. The exit must come before
    // the move back can count as a second enter.
    person->transform()->SetPosition({3, 0});
    Steps(1);
    EXPECT_EQ(seen->triggerExit, 1);
    person->transform()->SetPosition({0.6f, 0});
    Steps(1);
    EXPECT_EQ(counter->enters, 2);
    EXPECT_EQ(hazard->gameObject()->GetComponent<EnterCounter>(), nullptr);
}

TEST_F(PhysicsContacts, TriggerStayComesEveryStepWhileTheOverlapLasts) {
    // Neither has a body: overlaps of body-less colliders count as soon as one is a trigger.
    auto* hazard = Box("Saw", {0, 0}, {1, 1}, "Danger");
    auto* person = Circle("Person", {0.6f, 0}, 0.25f, "Human");
    person->SetIsTrigger(true);
    auto* seen = person->gameObject()->AddComponent<ContactRecorder>();
    // Recorders sit on both sides, so each is expected to name the opposite collider as the other
    // one.
    auto* felt = hazard->gameObject()->AddComponent<ContactRecorder>();

    Steps(3);
    EXPECT_EQ(seen->triggerEnter, 1);
    EXPECT_EQ(seen->triggerStay, 3) << "stay on the first step too";
    EXPECT_EQ(seen->lastOther, hazard);
    EXPECT_EQ(felt->triggerStay, 3);
    EXPECT_EQ(felt->lastOther, person);

    // Stays are counted per fixed step, not per frame: the 3 so far plus 5 from this frame make 8,
    // with no further enter.
    world.Frame(0.1f); // five steps in one frame
    EXPECT_EQ(seen->triggerStay, 8);
    EXPECT_EQ(seen->triggerEnter, 1);

    person->transform()->SetPosition({3, 0});
    Steps(2);
    EXPECT_EQ(seen->triggerExit, 1);
    EXPECT_EQ(felt->triggerExit, 1);
    // Still 8, so neither the step that reports the exit nor the one after it sends a stay.
    EXPECT_EQ(seen->triggerStay, 8);
    EXPECT_FALSE(person->IsTouching(hazard));
}

TEST_F(PhysicsContacts, AKinematicColliderMovedByItsTransformMeetsWhatItReaches) {
    auto* sensor = Box("Sensor", {0, 0}, {1, 1}, "Danger");
    sensor->SetIsTrigger(true);
    auto* seen = sensor->gameObject()->AddComponent<ContactRecorder>();
    auto* mover = Circle("Mover", {-3, 0}, 0.5f, "Human");
    mover->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The loop ends at the first enter, and the bound of 10 ends it if none comes. The mover's
    // leading edge starts at x = -2.5 and the sensor begins at -0.5. The fourth move only brings
    // the edges together, with the centre at -1, which does not count. The fifth puts the centre
    // at -0.5 and overlaps.
    for (int i = 0; i < 10 && seen->triggerEnter == 0; ++i) {
        mover->transform()->Translate({0.5f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(seen->triggerEnter, 1);
    EXPECT_TRUE(sensor->IsTouching(mover));
    EXPECT_NEAR(mover->transform()->position().x, -0.5f, 1e-5f) << "entered on the first step of overlap";
}

TEST_F(PhysicsContacts, DisablingOrDeactivatingEndsTheContact) {
    struct Case {
        const char* what;
        // Plain function pointers are enough here because the lambdas below capture nothing. Each
        // case pairs a way to end the contact with its undo, so one loop body can drive both.
        void (*end)(engine::CircleCollider2D*);
        void (*restart)(engine::CircleCollider2D*);
    } cases[] = {
        {"collider disabled", [](engine::CircleCollider2D* c) { c->SetEnabled(false); },
         [](engine::CircleCollider2D* c) { c->SetEnabled(true); }},
        {"object deactivated", [](engine::CircleCollider2D* c) { c->gameObject()->SetActive(false); },
         [](engine::CircleCollider2D* c) { c->gameObject()->SetActive(true); }},
    };
    for (const auto& c : cases) {
        auto* zone = Box(std::string("Zone ") + c.what, {0, 0}, {2, 2}, "Danger");
        zone->SetIsTrigger(true);
        auto* seen = zone->gameObject()->AddComponent<ContactRecorder>();
        auto* visitor = Circle("Visitor", {0, 0}, 0.5f, "Human");
        Steps(1);
        // An assertion rather than an expectation: without a first enter, the exit and re-enter
        // counts below would mean nothing.
        ASSERT_EQ(seen->triggerEnter, 1) << c.what;
        c.end(visitor);
        // Two steps, so that an exit repeated on the second would show as a count of 2.
        Steps(2);
        EXPECT_EQ(seen->triggerExit, 1) << c.what;
        EXPECT_EQ(seen->lastOther, visitor) << c.what << ": a disabled collider is still there to name";
        // The one stay came with the enter on the first step. Neither step after the contact ended
        // adds another.
        EXPECT_EQ(seen->triggerStay, 1) << c.what;
        c.restart(visitor);
        Steps(1);
        EXPECT_EQ(seen->triggerEnter, 2) << c.what;
        // Both cases run in one world and build at the same spot. Left active, this zone would
        // also meet the next case's visitor, and this visitor would raise the next zone's counts.
        zone->gameObject()->SetActive(false);
        visitor->gameObject()->SetActive(false);
    }
}

TEST_F(PhysicsContacts, TheLayerMatrixDecidesWhoMeets) {
    auto* hazard = Box("Hazard", {0, 0}, {1, 1}, "Danger");
    hazard->SetIsTrigger(true);
    auto* seen = hazard->gameObject()->AddComponent<ContactRecorder>();
    auto* handle = Circle("Handle", {0, 0}, 0.5f, "Nut");
    Steps(2);
    EXPECT_EQ(seen->triggerEnter, 0) << "the handle's layer meets nothing";
    // The handle has not moved and its collider is the same one. The change of layer alone must
    // turn the standing overlap into a meeting on the next step.
    handle->gameObject()->SetLayer(engine::Layers::NameToLayer("Human"));
    Steps(1);
    EXPECT_EQ(seen->triggerEnter, 1);
    // Changing the matrix during a contact ends it on the next step with an ordinary exit,
    // although the shapes still overlap.
    engine::Physics2D::IgnoreLayerCollision(engine::Layers::NameToLayer("Human"),
                                            engine::Layers::NameToLayer("Danger"));
    Steps(1);
    EXPECT_EQ(seen->triggerExit, 1);
    // The pair is set to meet again because this static call names no world, and other tests count
    // on Human meeting Danger.
    engine::Physics2D::IgnoreLayerCollision(engine::Layers::NameToLayer("Human"),
                                            engine::Layers::NameToLayer("Danger"), false);
    // Queries go by their own mask, not by the matrix.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}, engine::LayerMask::GetMask({"Nut"})), nullptr);
    // No step runs between the change of layer and the query, so the query must see the new layer
    // at once. It finds the handle although Nut meets nothing in the matrix.
    handle->gameObject()->SetLayer(engine::Layers::NameToLayer("Nut"));
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}, engine::LayerMask::GetMask({"Nut"})), handle);
}

TEST_F(PhysicsContacts, ACrowdThatIgnoresItselfStillMeetsWhatItsLayerMeets) {
    // People standing together on a layer that does not meet itself, and a hazard that sweeps over them.
    std::vector<ContactRecorder*> crowd;
    // Centres run from 0 to 1.1 in steps of 0.1 and each box is 0.5 wide, so neighbours overlap by
    // 0.4. Being triggers, they would report each other if their layer met itself.
    for (int i = 0; i < 12; ++i) {
        auto* person = Box("Person", {0.1f * static_cast<float>(i), 0}, {0.5f, 1}, "HumanCrowd");
        person->SetIsTrigger(true);
        crowd.push_back(person->gameObject()->AddComponent<ContactRecorder>());
    }
    auto* hazard = Box("Hazard", {20, 0}, {2.0f, 0.4f}, "Danger");
    hazard->SetIsTrigger(true);
    Steps(2);
    for (auto* p : crowd) EXPECT_EQ(p->triggerEnter, 0) << "the crowd does not meet itself";
    // Far across the world in one jump, then onto the crowd: it is met where it is now.
    hazard->transform()->SetPosition({0.55f, 0});
    // The hazard now spans x from -0.45 to 1.55, and the crowd spans -0.25 to 1.35, so all twelve
    // are covered by a single step.
    Steps(1);
    int met = 0;
    for (auto* p : crowd) met += p->triggerEnter;
    EXPECT_EQ(met, 12) << "a box 2 wide at 0.55 overlaps every person from 0 to 1.1";
    // On another layer, the same overlap is no meeting; back again, it is.
    hazard->gameObject()->SetLayer(engine::Layers::NameToLayer("UI"));
    Steps(1);
    int left = 0;
    for (auto* p : crowd) left += p->triggerExit;
    EXPECT_EQ(left, 12);
    // The layer is restored and the object deactivated before a step runs, so the layer change
    // alone produces no enter. The enters come after reactivation.
    hazard->gameObject()->SetLayer(engine::Layers::NameToLayer("Danger"));
    hazard->gameObject()->SetActive(false);
    Steps(1);
    hazard->gameObject()->SetActive(true);
    Steps(1);
    // The recorders keep their totals, so the sum starts again from zero and expects 12 from the
    // first meeting plus 12 from this one.
    met = 0;
    for (auto* p : crowd) met += p->triggerEnter;
    EXPECT_EQ(met, 24) << "back on its layer and active, it meets them again";
}

/// Destroys what it touches, at once or at the end of the frame.
class Destroyer : public engine::Component {
public:
    bool immediate = false;
    bool self = false;
    int calls = 0;
    void OnTriggerEnter2D(engine::Collider2D* other) override {
        // Counted before anything is destroyed: with both flags set, the immediate call removes
        // this component's own object, and no member is used after that.
        ++calls;
        engine::GameObject* victim = self ? gameObject() : other->gameObject();
        if (immediate)
            world->DestroyImmediate(victim);
        else
            engine::Destroy(victim);
    }
    // Used just on the immediate path, so it must be set before the first step whenever that flag
    // is on.
    engine::World* world = nullptr;
};

TEST_F(PhysicsContacts, ACallbackMayDestroyEitherSide) {
    struct Case {
        const char* what;
        bool immediate, self;
    } cases[] = {{"the other, at the end of the frame", false, false},
                 {"the other, at once", true, false},
                 {"itself, at once", true, true}};
    for (const auto& c : cases) {
        auto* mine = Box("Mine", {0, 0}, {1, 1}, "Danger");
        mine->SetIsTrigger(true);
        auto* destroyer = mine->gameObject()->AddComponent<Destroyer>();
        destroyer->immediate = c.immediate;
        destroyer->self = c.self;
        destroyer->world = &world;
        // The Ref turns false once its component is destroyed, which lets the checks below ask
        // whether it survived. The raw pointers cannot be used for that after the steps.
        engine::Ref<Destroyer> d(destroyer);
        engine::Ref<ContactRecorder> watcher(mine->gameObject()->AddComponent<ContactRecorder>());
        // Two people in the mine at once, each with its own recorder.
        auto* a = Circle("A", {0.2f, 0}, 0.3f, "Human");
        auto* b = Circle("B", {-0.2f, 0}, 0.3f, "Human");
        engine::Ref<ContactRecorder> ra(a->gameObject()->AddComponent<ContactRecorder>());
        engine::Ref<ContactRecorder> rb(b->gameObject()->AddComponent<ContactRecorder>());
        // Further steps follow the one that delivers the enters, leaving time for the destruction
        // to take effect and for the exits to arrive.
        Steps(3);
        if (c.self) {
            EXPECT_FALSE(d) << c.what;
            // The survivors hear the mine go, with nothing left to name.
            ASSERT_TRUE(ra && rb) << c.what;
            // The destroyer removes the mine while handling the first enter, before A's recorder
            // is called. A therefore hears an exit for a contact whose enter it did not receive,
            // so a receiver must not assume the two come in pairs.
            EXPECT_EQ(ra->triggerEnter, 0) << c.what << ": the mine was gone before their turn";
            EXPECT_EQ(ra->triggerExit, 1) << c.what;
            EXPECT_TRUE(ra->lastOtherWasNull) << c.what;
            EXPECT_EQ(rb->triggerExit, 1) << c.what;
            // The mine is already gone in this case, so the two survivors are what must be cleared
            // from the spot before another case could use it.
            ra->gameObject()->SetActive(false);
            rb->gameObject()->SetActive(false);
        } else {
            // Destroying one person inside the callback must not lose the enter for the other,
            // whether the destruction is immediate or waits for the end of the frame.
            EXPECT_EQ(d->calls, 2) << c.what;
            EXPECT_FALSE(ra) << c.what;
            EXPECT_FALSE(rb) << c.what;
            // The watcher shares the mine's object and hears one exit per person. The colliders no
            // longer exist, so the argument is null, unlike a disabled collider, which is still
            // passed.
            EXPECT_EQ(watcher->triggerExit, 2) << c.what;
            EXPECT_TRUE(watcher->lastOtherWasNull) << c.what;
            mine->gameObject()->SetActive(false);
        }
    }
}

TEST_F(PhysicsContacts, SolidCollisionsBeginAndEnd) {
    auto* ground = Box("Ground", {0, 0}, {10, 1}, "Ground");
    // The ball's lowest point starts at y = 1.5 and the ground's top is at 0.5, so it falls one
    // unit before landing.
    auto* ballCollider = Circle("Ball", {0, 2}, 0.5f, "Danger");
    auto* ball = ballCollider->gameObject();
    ball->AddComponent<engine::Rigidbody2D>();
    auto* seen = ball->AddComponent<ContactRecorder>();
    auto* felt = ground->gameObject()->AddComponent<ContactRecorder>();
    // Sixty steps cover the fall and the rest afterwards. A single enter therefore also shows that
    // lying on the ground does not begin new contacts.
    Steps(60);
    EXPECT_EQ(seen->collisionEnter, 1);
    EXPECT_EQ(felt->collisionEnter, 1);
    EXPECT_EQ(seen->triggerEnter, 0);
    // In a collision, collider is the opposite one and otherCollider is the receiver's own.
    EXPECT_EQ(seen->lastCollision.collider, ground);
    EXPECT_EQ(seen->lastCollision.otherCollider, ballCollider);
    // Must hold before the first contact is read below, since indexing an empty list is undefined.
    ASSERT_GE(seen->lastCollision.contactCount(), 1);
    ExpectNear(seen->lastCollision.contacts[0].normal, {0, 1}, 1e-3f, "points into the ball");
    // The relative velocity is the other side's minus the receiver's own. For a ball falling at -v
    // that is 0 - (-v) = +v, and the ground's recorder gets the opposite sign.
    EXPECT_GT(seen->lastCollision.relativeVelocity.y, 1.0f)
        << "seen from the falling ball, the ground comes up";
    EXPECT_LT(felt->lastCollision.relativeVelocity.y, -1.0f) << "seen from the ground, the ball comes down";
    ExpectNear(felt->lastCollision.contacts[0].normal, {0, -1}, 1e-3f, "points into the ground");

    ball->transform()->SetPosition({0, 5});
    Steps(1);
    EXPECT_EQ(seen->collisionExit, 1);
    EXPECT_EQ(felt->collisionExit, 1);
}

TEST_F(PhysicsContacts, AKinematicBodyCollidesWithStaticScenery) {
    auto* wall = Box("Wall", {0, 0}, {1, 4}, "Barrier");
    // The lance spans x from -2.5 to -1.5 and the wall starts at -0.5, which leaves a gap of one
    // unit at first.
    auto* lance = Box("Lance", {-2, 0}, {1, 0.2f}, "Danger");
    lance->gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* seen = lance->gameObject()->AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_EQ(seen->collisionEnter, 0);
    // With the offset the box spans -1.3 to -0.3, 0.2 deep in the wall. The body itself has not
    // moved, so the contact must come from the changed shape.
    lance->SetOffset({1.2f, 0}); // the tip grows into the wall
    Steps(2);
    EXPECT_EQ(seen->collisionEnter, 1);
    EXPECT_EQ(seen->lastOther, wall);
    lance->SetOffset({0, 0});
    Steps(1);
    EXPECT_EQ(seen->collisionExit, 1);
    // Two body-less solids never report each other.
    auto* rock = Box("Rock", {0, 0}, {1, 1}, "Barrier");
    auto* rockSeen = rock->gameObject()->AddComponent<ContactRecorder>();
    // The rock lies within the wall's outline and the lance has drawn back to -1.5, so the wall is
    // the one thing the rock overlaps.
    Steps(2);
    EXPECT_EQ(rockSeen->collisionEnter, 0);
}

TEST_F(PhysicsContacts, AResizedTriggerMeetsWhatItNowCovers) {
    auto* beam = Box("Beam", {0, 0}, {0.1f, 0.2f}, "Danger");
    // Half the width as offset keeps the beam's left end at x = 0, so it spans 0 to 0.1.
    beam->SetOffset({0.05f, 0});
    beam->SetIsTrigger(true);
    auto* person = Circle("Person", {3, 0}, 0.25f, "Human");
    auto* seen = person->gameObject()->AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_EQ(seen->triggerEnter, 0);
    beam->SetSize({4, 0.2f});
    // The left end stays at 0 and the beam now reaches 4, past the person at 2.75 to 3.25. Neither
    // transform has changed.
    beam->SetOffset({2, 0});
    Steps(1);
    EXPECT_EQ(seen->triggerEnter, 1);
    EXPECT_EQ(seen->lastOther, beam);
}

TEST_F(PhysicsContacts, CallbacksReachTheBodysObjectToo) {
    auto* body = world.CreateGameObject("Body");
    // Freezing holds the body in place so that the overlap with the spike lasts through the step.
    body->AddComponent<engine::Rigidbody2D>()->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    auto* bodySeen = body->AddComponent<ContactRecorder>();
    // The part has no body of its own, and its collider attaches to the one on the parent. One
    // overlap is therefore reported both to the part's object and to the body's.
    auto* part = world.CreateGameObject("Part", body->transform());
    auto* partCollider = part->AddComponent<engine::CircleCollider2D>();
    partCollider->SetIsTrigger(true);
    auto* partSeen = part->AddComponent<ContactRecorder>();
    Box("Spike", {0, 0}, {0.5f, 0.5f});
    Steps(1);
    EXPECT_EQ(partCollider->attachedRigidbody(), body->GetComponent<engine::Rigidbody2D>());
    EXPECT_EQ(partSeen->triggerEnter, 1);
    EXPECT_EQ(bodySeen->triggerEnter, 1);
}

TEST_F(PhysicsContacts, StaysFollowReceiversAddedAndRemovedMidRun) {
    auto* zone = Box("Zone", {0, 0}, {2, 2}, "Danger");
    zone->SetIsTrigger(true);
    auto* person = Circle("Person", {0, 0}, 0.5f, "Human")->gameObject();
    Steps(2);
    // Added after the contact began, so it hears stays without having had an enter.
    auto* first = person->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_EQ(first->triggerStay, 2) << "a receiver added to an overlap hears its stays";
    EXPECT_EQ(first->lastOther, zone);
    auto* second = person->AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_EQ(first->triggerStay, 3);
    EXPECT_EQ(second->triggerStay, 1);
    world.DestroyImmediate(first);
    Steps(1);
    EXPECT_EQ(second->triggerStay, 2) << "the one left goes on hearing them";
    second->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(second->triggerStay, 2) << "a disabled receiver hears nothing";
    second->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(second->triggerStay, 3);
    world.DestroyImmediate(second);
    // Until now the receivers were on the person alone, and none is left there. The running
    // contact must start sending stays to the zone's side.
    auto* zoneSeen = zone->gameObject()->AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_EQ(zoneSeen->triggerStay, 1) << "the other side gains one too";
    EXPECT_EQ(zoneSeen->lastOther, person->GetComponent<engine::CircleCollider2D>());
}

TEST_F(PhysicsContacts, StaysReachTheBodysObjectOnlyWhileTheBodyIsThere) {
    auto* body = world.CreateGameObject("Body");
    auto* rb = body->AddComponent<engine::Rigidbody2D>();
    rb->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    auto* bodySeen = body->AddComponent<ContactRecorder>();
    auto* part = world.CreateGameObject("Part", body->transform());
    part->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    Box("Spike", {0, 0}, {0.5f, 0.5f});
    Steps(2);
    EXPECT_EQ(bodySeen->triggerStay, 2);
    // The body's object stays active and its recorder enabled. Only the link from the part's
    // collider to the body goes away, and the stays sent to the body's object go with it.
    rb->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(bodySeen->triggerStay, 2) << "without its body the part speaks only for itself";
    rb->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(bodySeen->triggerStay, 3);
}

// Upright people against an upright ground take a shortcut to the exact test; edges that only touch still do
// not count, a sliver of overlap does, and the rounded ends meet the box's corners as circles.
TEST_F(PhysicsContacts, AnUprightPersonMeetsAnUprightGroundAsTheOutlinesSay) {
    // A power of two, so adding it to or taking it from 0.75 and 2.25 is exact in float and the
    // near misses are not blurred by rounding.
    constexpr float sliver = 1.0f / 1024;
    // The person is 1.5 tall and 0.5 wide, so its lower round end has radius 0.25 and a centre 0.5
    // below the person's. At {2.2, 0.7} that centre is {2.2, 0.2}, about 0.283 from the corner at
    // {2, 0}, so they miss. At {2.15, 0.65} the distance is about 0.212, so they meet.
    struct Case {
        const char* what;
        Vec2 at; // the person's centre; the ground's top is y = 0, its right side x = 2
        bool meets;
    } cases[] = {
        {"standing on the top", {0, 0.75f}, false},
        {"sunk a sliver", {0, 0.75f - sliver}, true},
        {"a sliver above", {0, 0.75f + sliver}, false},
        {"touching the side", {2.25f, -0.5f}, false},
        {"a sliver into the side", {2.25f - sliver, -0.5f}, true},
        {"beside the corner, inside its box", {2.2f, 0.7f}, false},
        {"round end over the corner", {2.15f, 0.65f}, true},
    };
    for (const auto& c : cases) {
        auto* ground = Box(std::string("Ground ") + c.what, {0, -0.5f}, {4, 1}, "Danger");
        auto* person =
            Object(std::string("Person ") + c.what, c.at, "Human")->AddComponent<engine::CapsuleCollider2D>();
        person->SetSize({0.5f, 1.5f});
        person->SetIsTrigger(true);
        Steps(1);
        EXPECT_EQ(person->IsTouching(ground), c.meets) << c.what;
        // The same shapes asked the other way round, and the person's lower end as a circle.
        EXPECT_EQ(engine::Physics2D::OverlapBox({0, -0.5f}, {4, 1}, 0,
                                                engine::LayerMask::GetMask({"Human"})) == person,
                  c.meets)
            << c.what;
        // The lower circle alone gives the same answer in each case. Beside the wall its centre is
        // at y = -1, level with the ground's bottom edge, so a sliver inwards still brings it
        // within 0.25 of the ground.
        EXPECT_EQ(engine::Physics2D::OverlapCircle(c.at - Vec2{0, 0.5f}, 0.25f,
                                                   engine::LayerMask::GetMask({"Danger"})) == ground,
                  c.meets)
            << c.what;
        // The next ground takes the same place. If this pair stayed active, the overlap queries
        // could return one of these colliders instead of the new one.
        ground->gameObject()->SetActive(false);
        person->gameObject()->SetActive(false);
    }
}

} // namespace
} // namespace physicstest
