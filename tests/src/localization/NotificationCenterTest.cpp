/*
 * Registers callbacks under an observer and a name, posts by name and counts the calls. The test
 * is one sequence on one center: registration, posting, destruction of an observer, then removal
 * by hand, with the counters carried on from step to step.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "localization/NotificationCenter.h"

namespace {

class Observer : public engine::Component {};

TEST(NotificationCenterTest, OneRegistrationPerObserverAndName) {
    engine::Time::Reset();
    engine::World world;
    NotificationCenter center;
    auto* a = world.CreateGameObject("A")->AddComponent<Observer>();
    auto* b = world.CreateGameObject("B")->AddComponent<Observer>();
    int aCalls = 0, bCalls = 0, otherCalls = 0;
    center.AddObserver(a, "ChangeLanguage", [&](const Notification& n) {
        ++aCalls;
        EXPECT_EQ(n.name, "ChangeLanguage");
        EXPECT_EQ(n.data.at("LG"), "French");
    });
    // A second registration for the same observer and name is ignored. Had it replaced the first,
    // aCalls would be 100 after the post; had both run, 101.
    center.AddObserver(a, "ChangeLanguage", [&](const Notification&) { aCalls += 100; });
    center.AddObserver(b, "ChangeLanguage", [&](const Notification&) { ++bCalls; });
    center.AddObserver(b, "Other", [&](const Notification&) { ++otherCalls; });
    center.PostNotification(nullptr, "ChangeLanguage", {{"LG", "French"}});
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
    EXPECT_EQ(otherCalls, 0);

    engine::Destroy(b->gameObject());
    // The destruction is carried out during the frame, so the post comes after it.
    world.Frame(1.0f / 60.0f);
    center.PostNotification(nullptr, "ChangeLanguage", {{"LG", "French"}});
    EXPECT_EQ(aCalls, 2);
    EXPECT_EQ(bCalls, 1) << "a destroyed observer is dropped";
    EXPECT_EQ(center.ObserverCount("ChangeLanguage"), 1u);
    EXPECT_EQ(center.ObserverCount("Other"), 0u);

    center.RemoveObserver(a, "ChangeLanguage");
    center.PostNotification(nullptr, "ChangeLanguage");
    EXPECT_EQ(aCalls, 2);
}

} // namespace
