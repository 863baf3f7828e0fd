// GetComponent remembers its last answers; these check that no change of a component list leaves one stale.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Recorder.h"
#include "engine/core/Time.h"

namespace {

using coretest::Holder;
using coretest::Recorder;

// The pair lets a test ask for a component by its base type, where the answer depends on a
// component of another type being added or removed.
class Base : public engine::Component {};
class Derived : public Base {};

/// Asks its object for its own type while it is being destroyed.
class SelfAsker : public engine::Component {
public:
    // Static, so the answer outlives the component that recorded it. Only the address is kept,
    // since the object it points to is gone when the test compares it.
    static inline const void* seen = nullptr;
    void OnDestroy() override { seen = gameObject()->GetComponent<SelfAsker>(); }
};

// Each N makes a separate component type, which gives a test as many types to look up as it needs
// without writing them out.
template <int N>
class Tag : public engine::Component {};

class ComponentLookup : public ::testing::Test {
protected:
    void SetUp() override { engine::Time::Reset(); }
    // The removal tests call this between Destroy and their lookups, so they hold whether a
    // component leaves its list at once or during the frame.
    void Frame() { world.Frame(1.0f / 60); }
    engine::World world;
};

// The first two lookups give the object a chance to remember "none" for Recorder and Base. Adding
// a Derived must then refresh the answer for Base as well, not just the one for the exact type
// added.
TEST_F(ComponentLookup, AnAbsentComponentIsFoundOnceAdded) {
    auto* g = world.CreateGameObject("A");
    ASSERT_EQ(g->GetComponent<Recorder>(), nullptr);
    ASSERT_EQ(g->GetComponent<Base>(), nullptr);
    auto* r = g->AddComponent<Recorder>();
    auto* d = g->AddComponent<Derived>();
    EXPECT_EQ(g->GetComponent<Recorder>(), r);
    EXPECT_EQ(g->GetComponent<Base>(), d);
}

// With two Recorders the one added first is the answer, and removing it must uncover the second
// rather than give null. The Derived is looked up under two types, so its removal has two
// remembered answers to clear.
TEST_F(ComponentLookup, ARemovedComponentIsNoLongerFound) {
    auto* g = world.CreateGameObject("A");
    auto* first = g->AddComponent<Recorder>();
    auto* second = g->AddComponent<Recorder>();
    auto* d = g->AddComponent<Derived>();
    ASSERT_EQ(g->GetComponent<Recorder>(), first);
    ASSERT_EQ(g->GetComponent<Base>(), d);
    ASSERT_EQ(g->GetComponent<Derived>(), d);

    engine::Destroy(first);
    engine::Destroy(d);
    Frame();
    EXPECT_EQ(g->GetComponent<Recorder>(), second);
    EXPECT_EQ(g->GetComponent<Base>(), nullptr);
    EXPECT_EQ(g->GetComponent<Derived>(), nullptr);

    engine::Destroy(second);
    Frame();
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
}

// The lookup inside OnDestroy still finds the component, which can store a fresh answer while the
// object is already on its way out. Clearing remembered answers only before OnDestroy would leave
// a dangling pointer for the last check.
TEST_F(ComponentLookup, AComponentAskingForItselfAsItGoesIsNotFoundAfterwards) {
    auto* g = world.CreateGameObject("A");
    auto* asker = g->AddComponent<SelfAsker>();
    // Taken before the destruction, as asker must not be used after the frame.
    const void* address = asker;
    SelfAsker::seen = nullptr;
    engine::Destroy(asker);
    Frame();
    EXPECT_EQ(SelfAsker::seen, address);
    EXPECT_EQ(g->GetComponent<SelfAsker>(), nullptr);
}

// The original is asked first, so it has both a found and an absent answer to remember when it is
// copied. A copy that took these over would return the original's Holder, and adding to the copy
// must not change what the original answers.
TEST_F(ComponentLookup, ACopyAnswersWithItsOwnComponents) {
    auto* original = world.CreateGameObject("Original");
    auto* held = original->AddComponent<Holder>();
    ASSERT_EQ(original->GetComponent<Holder>(), held);
    ASSERT_EQ(original->GetComponent<Recorder>(), nullptr);

    engine::GameObject* copy = engine::Instantiate(original);
    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, held);
    EXPECT_EQ(copied->gameObject(), copy);
    EXPECT_EQ(copy->GetComponent<Recorder>(), nullptr);
    auto* added = copy->AddComponent<Recorder>();
    EXPECT_EQ(copy->GetComponent<Recorder>(), added);
    EXPECT_EQ(original->GetComponent<Recorder>(), nullptr);
}

// More types than the object remembers, asked in changing orders while the list changes.
TEST_F(ComponentLookup, ManyTypesAskedInTurnAllAnswerRight) {
    auto* g = world.CreateGameObject("A");
    // Compares each single lookup with the first element of the full list for the same type, or
    // with null when that list is empty. The twelve types are asked out of numerical order, mixing
    // present and absent ones.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        auto same = [&](auto* found, auto all) { EXPECT_EQ(found, all.empty() ? nullptr : all.front()); };
        same(g->GetComponent<Tag<0>>(), g->GetComponents<Tag<0>>());
        same(g->GetComponent<Tag<7>>(), g->GetComponents<Tag<7>>());
        same(g->GetComponent<Tag<1>>(), g->GetComponents<Tag<1>>());
        same(g->GetComponent<Tag<11>>(), g->GetComponents<Tag<11>>());
        same(g->GetComponent<Tag<2>>(), g->GetComponents<Tag<2>>());
        same(g->GetComponent<Tag<9>>(), g->GetComponents<Tag<9>>());
        same(g->GetComponent<Tag<3>>(), g->GetComponents<Tag<3>>());
        same(g->GetComponent<Tag<4>>(), g->GetComponents<Tag<4>>());
        same(g->GetComponent<Tag<10>>(), g->GetComponents<Tag<10>>());
        same(g->GetComponent<Tag<5>>(), g->GetComponents<Tag<5>>());
        same(g->GetComponent<Tag<6>>(), g->GetComponents<Tag<6>>());
        same(g->GetComponent<Tag<8>>(), g->GetComponents<Tag<8>>());
    };
    check("none");
    g->AddComponent<Tag<0>>();
    g->AddComponent<Tag<2>>();
    g->AddComponent<Tag<4>>();
    auto* six = g->AddComponent<Tag<6>>();
    g->AddComponent<Tag<8>>();
    g->AddComponent<Tag<10>>();
    check("even ones");
    // Nothing has changed since the round before, so this one checks answers that may come from
    // memory, including types pushed out by later ones.
    check("even ones, again");
    g->AddComponent<Tag<1>>();
    g->AddComponent<Tag<9>>();
    // Between the rounds Tag<1> and Tag<9> turn from absent to present and Tag<6> the other way,
    // so old answers of both kinds would show.
    engine::Destroy(six);
    Frame();
    check("odd ones added, six gone");
}

} // namespace

namespace {

// The frame passes over types that keep Component's empty step functions; any override is still called.
struct Steps {
    const char* name;
    const engine::ComponentType* type;
    bool fixedUpdate, update, lateUpdate;
};

// Reads the flags of the registered types rather than running frames. Blinker overrides Start
// only, so like Holder it must have all three flags off.
TEST(FrameSteps, OnlyTypesThatOverrideAStepAreCalledForIt) {
    auto find = [](const std::type_info& t) { return engine::ComponentRegistry::Get().Find(t); };
    for (const Steps& s : {Steps{"Recorder", find(typeid(Recorder)), true, true, true},
                           Steps{"Holder", find(typeid(Holder)), false, false, false},
                           Steps{"Blinker", find(typeid(coretest::Blinker)), false, false, false}}) {
        SCOPED_TRACE(s.name);
        // Ends the test before the flags are read through a null pointer when a type is not found
        // in the registry.
        ASSERT_NE(s.type, nullptr);
        EXPECT_EQ(s.type->hasFixedUpdate, s.fixedUpdate);
        EXPECT_EQ(s.type->hasUpdate, s.update);
        EXPECT_EQ(s.type->hasLateUpdate, s.lateUpdate);
    }
}

// The same rule for searches of the whole world: an empty result must not be kept once a matching
// component exists.
TEST_F(ComponentLookup, ASearchOfTheWorldFindsAComponentAddedAfterAnEarlierSearch) {
    auto* g = world.CreateGameObject("A");
    ASSERT_TRUE(world.FindObjectsOfType<Holder>().empty());
    ASSERT_EQ(world.FindObjectOfType<Holder>(), nullptr);
    auto* held = g->AddComponent<Holder>();
    EXPECT_EQ(world.FindObjectsOfType<Holder>(), std::vector<Holder*>{held});
    EXPECT_EQ(world.FindObjectOfType<Holder>(), held);
}

} // namespace
