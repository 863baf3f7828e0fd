/*
 * Checks that event calls written in a prefab's JSON find their methods by name inside the
 * instance they belong to. Clicker reflects an event as a field and Target reflects two methods;
 * the prefab ties them together through a "#Play" reference to a child. Invoking the event on one
 * of two copies must reach that copy's child alone, along with listeners added in code.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "engine/core/Event.h"

namespace {

class Clicker : public engine::Component {
public:
    ENGINE_REFLECT(Clicker);
    engine::Event onClick;
    void Fire() { onClick.Invoke(); }
};

class Target : public engine::Component {
public:
    ENGINE_REFLECT(Target);
    int plays = 0;
    int chosen = -1;
    void OnClick_Play() { ++plays; }
    void OnValue(int v) { chosen = v; }
};

ENGINE_REGISTER_COMPONENT(Clicker, engine::Component);
// The string is the key the JSON uses, so renaming it here breaks authored data.
void Clicker::Reflect(engine::TypeBuilder<Clicker>& t) { t.Field("onClick", &Clicker::onClick); }
ENGINE_REGISTER_COMPONENT(Target, engine::Component);
void Target::Reflect(engine::TypeBuilder<Target>& t) {
    // Authored calls name methods by these strings, one taking no argument and one taking an int.
    t.Method("OnClick_Play", &Target::OnClick_Play).Method("OnValue", &Target::OnValue);
}

class AuthoredEvents : public coretest::DataTest {};

TEST_F(AuthoredEvents, AuthoredCallsReachTheNamedMethodInsideEachCopy) {
    auto prefab = engine::Prefab::FromJson(engine::Json::parse(R"({
        "name": "Menu",
        "components": [ { "type": "Clicker", "onClick": [ { "target": "#Play", "method": "OnClick_Play" },
                                                           { "target": "#Play", "method": "OnValue" } ] } ],
        "children": [ { "name": "Play", "components": [ { "type": "Target" } ] } ] })"),
                                           "menu.json", nullptr);
    ASSERT_TRUE(prefab);
    auto* a = engine::Instantiate(prefab);
    auto* b = engine::Instantiate(prefab);
    int codeCalls = 0;
    a->GetComponent<Clicker>()->onClick.AddListener([&](const engine::EventArg&) { ++codeCalls; });
    a->GetComponent<Clicker>()->Fire();
    // Fire raises plays to 1, and this call raises it to 2 and sets chosen to 4. OnClick_Play runs
    // although a value is passed. What the call without a value does to chosen is left unchecked,
    // as the 4 overwrites it.
    a->GetComponent<Clicker>()->onClick.Invoke(4);
    auto* ta = a->transform()->Find("Play")->GetComponent<Target>();
    auto* tb = b->transform()->Find("Play")->GetComponent<Target>();
    EXPECT_EQ(ta->plays, 2);
    EXPECT_EQ(ta->chosen, 4);
    EXPECT_EQ(tb->plays, 0);
    EXPECT_EQ(codeCalls, 2);
}

} // namespace
