/*
 * Runs a World frame by frame and compares the log of lifecycle calls with the order they must
 * come in. Recorder and the small components below append "tag:Step" strings to the shared
 * Events() list, which the tests clear between phases so that each comparison covers one stretch
 * of time. Within a frame the passes go Start, FixedUpdate, Update, LateUpdate, each over the
 * components in the order they woke, and destroyed objects go away at the end. Frame lengths
 * matter: a fixed step is due for each 0.02 seconds of scaled time.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Time.h"

using coretest::Events;
using coretest::Only;
using coretest::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Types with only some of the frame's steps: each pass calls only those that have it.
class OnlyUpdate : public engine::Component {
public:
    ENGINE_REFLECT(OnlyUpdate);
    std::string tag;
    // Runs after the call is logged, so whatever it causes appears later in the log than this
    // Update.
    std::function<void()> onUpdate;
    void Update() override {
        Events().push_back(tag + ":Update");
        if (onUpdate) onUpdate();
    }
};
// Registration is what separates this type from Unlisted; it has no fields to reflect, hence the
// empty Reflect below.
ENGINE_REGISTER_COMPONENT(OnlyUpdate, engine::Component);
void OnlyUpdate::Reflect(engine::TypeBuilder<OnlyUpdate>&) {}

class OnlyLate : public engine::Component {
public:
    ENGINE_REFLECT(OnlyLate);
    std::string tag;
    void LateUpdate() override { Events().push_back(tag + ":LateUpdate"); }
};
ENGINE_REGISTER_COMPONENT(OnlyLate, engine::Component);
void OnlyLate::Reflect(engine::TypeBuilder<OnlyLate>&) {}

// Never registered: the frame cannot know its steps and calls all of them.
class Unlisted : public engine::Component {
public:
    std::string tag;
    void FixedUpdate() override { Events().push_back(tag + ":FixedUpdate"); }
    void Update() override { Events().push_back(tag + ":Update"); }
};

// The world is a member and so new for each test, but the clock and the event log are static and
// would carry over from the test before. SetUp resets both.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        Events().clear();
    }
    // AddComponent on an active object wakes the component before it returns, so its first two
    // events carry the default tag "R" and only later ones the given tag.
    Recorder* Make(const std::string& tag, engine::Transform* parent = nullptr) {
        auto* g = world.CreateGameObject(tag, parent);
        auto* r = g->AddComponent<Recorder>();
        r->tag = tag;
        return r;
    }
    engine::World world;
};

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    auto* g = world.CreateGameObject("A");
    auto* r = g->AddComponent<Recorder>();
    EXPECT_EQ(Events(), (Strings{"R:Awake", "R:OnEnable"}));
    Events().clear();
    r->tag = "A";
    // A frame of 0.02 seconds is long enough for exactly one fixed step.
    world.Frame(0.02f);
    EXPECT_EQ(Events(), (Strings{"A:Start", "A:FixedUpdate", "A:Update", "A:LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    auto* parent = world.CreateGameObject("P");
    parent->SetActive(false);
    auto* child = world.CreateGameObject("C", parent->transform());
    child->AddComponent<Recorder>()->tag = "C";
    world.Frame(1.0f / 60);
    EXPECT_TRUE(Events().empty());
    // The child's own flag stays on; it is inactive only through its parent. That is why its Awake
    // waits for the parent, by which time the tag is already "C".
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(Events(), (Strings{"C:Awake", "C:OnEnable"}));
    Events().clear();
    // Switching off and on again repeats OnDisable and OnEnable but not Awake, and Start still
    // comes once, in the next frame.
    parent->SetActive(false);
    parent->SetActive(true);
    // No FixedUpdate is expected: the two frames add up to 1/60 + 0.001, about 0.0177 seconds,
    // short of one fixed step.
    world.Frame(0.001f);
    EXPECT_EQ(Events(), (Strings{"C:OnDisable", "C:OnEnable", "C:Start", "C:Update", "C:LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentStartsOnlyOnceEnabled) {
    Recorder* r = Make("A");
    r->SetEnabled(false);
    world.Frame(1.0f / 60);
    EXPECT_EQ(Only(":Start"), Strings{});
    r->SetEnabled(true);
    world.Frame(1.0f / 60);
    r->SetEnabled(false);
    r->SetEnabled(true);
    world.Frame(1.0f / 60);
    EXPECT_EQ(Only(":Start"), Strings{"A:Start"});
    // Once when the component was made and once for each of the two SetEnabled(true) calls. Update
    // has one fewer, because the first frame ran while the component was disabled.
    EXPECT_EQ(Only(":OnEnable").size(), 3u);
    EXPECT_EQ(Only(":Update").size(), 2u);
}

TEST_F(Lifecycle, InstantiatedDuringUpdateWakesAtOnceAndUpdatesNextFrame) {
    Recorder* spawner = Make("S");
    auto* templ = world.CreateGameObject("T");
    // The template is switched off before it gets its Recorder, so neither it nor a fresh copy
    // wakes by itself. The copy wakes at the SetActive(true) inside S's Update.
    templ->SetActive(false);
    templ->AddComponent<Recorder>()->tag = "T";
    Events().clear();
    engine::Ref<engine::GameObject> spawned;
    spawner->onUpdate = [&](Recorder& self) {
        // Limits the hook to one copy; it runs again in the second frame.
        if (spawned) return;
        auto* copy = engine::Instantiate(templ);
        copy->SetActive(true);
        spawned = copy;
        self.tag = std::string(1, 'S'); // assigning "S" trips GCC 12's false -Wrestrict in Release
    };
    world.Frame(0.01f);
    // T woke in mid-frame, after the Start pass, so it gets no Update and no LateUpdate until the
    // next frame has started it. The two frames total 0.015 seconds, so no fixed step is due.
    EXPECT_EQ(Events(), (Strings{"S:Start", "S:Update", "T:Awake", "T:OnEnable", "S:LateUpdate"}));
    Events().clear();
    world.Frame(0.005f);
    EXPECT_EQ(Events(), (Strings{"T:Start", "S:Update", "T:Update", "S:LateUpdate", "T:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Recorder* a = Make("A");
    Recorder* b = Make("B");
    Make("BChild", b->transform());
    // A Ref turns false once its target is gone, so it can be tested after the frame where the raw
    // pointer b could not be used.
    engine::Ref<Recorder> refB = b;
    a->onUpdate = [&](Recorder&) {
        if (!refB) return;
        engine::Destroy(refB->gameObject());
        EXPECT_TRUE(refB) << "still there until the frame ends";
    };
    world.Frame(1.0f / 60);
    EXPECT_FALSE(refB);
    // B was destroyed during A's Update but still ran its own Update this frame.
    EXPECT_EQ(Only(":Update"), (Strings{"A:Update", "B:Update", "BChild:Update"}));
    // The child goes with its parent, and the parent's OnDestroy comes first.
    EXPECT_EQ(Only(":OnDestroy"), (Strings{"B:OnDestroy", "BChild:OnDestroy"}));
    Events().clear();
    world.Frame(1.0f / 60);
    EXPECT_EQ(Only(":Update"), (Strings{"A:Update"}));
}

TEST_F(Lifecycle, DestroyTwiceAndDestroyParentAndChildInOneFrame) {
    Recorder* p = Make("P");
    Recorder* c = Make("C", p->transform());
    // The child is asked for by itself and again through its parent, and the parent twice, yet
    // each of the two recorders must get a single OnDestroy.
    engine::Destroy(c->gameObject());
    engine::Destroy(p->gameObject());
    engine::Destroy(p->gameObject());
    world.Frame(1.0f / 60);
    EXPECT_EQ(Only(":OnDestroy").size(), 2u);
    EXPECT_TRUE(world.activeScene().objects().empty());
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    Recorder* r = Make("A");
    engine::Ref<Recorder> ref = r;
    engine::Destroy(r->gameObject(), 0.5f);
    // 20 frames of 0.02 make 0.4 seconds, short of the 0.5 asked for; the 6 that follow bring it
    // to 0.52.
    for (int i = 0; i < 20; ++i) world.Frame(0.02f);
    EXPECT_TRUE(ref);
    for (int i = 0; i < 6; ++i) world.Frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyedComponentLeavesItsObject) {
    Recorder* r = Make("A");
    auto* g = r->gameObject();
    engine::Destroy(r);
    world.Frame(1.0f / 60);
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Only(":OnDestroy"), Strings{"A:OnDestroy"});
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    Make("A");
    // 60 frames of 1/60 make one second, which holds 50 fixed steps of 0.02. At scale 0 no scaled
    // time passes, so fixed steps stop while Update still runs in each frame.
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(Only(":FixedUpdate").size(), 50u);
    Events().clear();
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(Only(":FixedUpdate").size(), 0u);
    EXPECT_EQ(Only(":Update").size(), 60u);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 1.0f / 60);
}

TEST_F(Lifecycle, EachStepRunsInWakingOrderThroughDestroysDisablesAndLateComers) {
    // The pointer argument is always null and serves only to pass the type; with "on" the
    // component joins an existing object.
    auto make = [&](auto* type, const std::string& tag, engine::GameObject* on = nullptr) {
        using T = std::remove_pointer_t<decltype(type)>;
        auto* c = (on ? on : world.CreateGameObject(tag))->AddComponent<T>();
        c->tag = tag;
        return c;
    };
    OnlyUpdate* a = make(static_cast<OnlyUpdate*>(nullptr), "A");
    Recorder* b = Make("B");
    OnlyLate* c = make(static_cast<OnlyLate*>(nullptr), "C", a->gameObject());
    make(static_cast<Unlisted*>(nullptr), "D");
    OnlyUpdate* e = make(static_cast<OnlyUpdate*>(nullptr), "E");
    make(static_cast<OnlyLate*>(nullptr), "F");
    world.Frame(0.02f);
    // The suffix has no colon, so it matches FixedUpdate, Update and LateUpdate alike. C sits on
    // A's object but woke after B, and its LateUpdate follows B's: order goes by component, not by
    // object.
    EXPECT_EQ(Only("Update"), (Strings{"B:FixedUpdate", "D:FixedUpdate", "A:Update", "B:Update", "D:Update",
                                       "E:Update", "B:LateUpdate", "C:LateUpdate", "F:LateUpdate"}));

    // A destroys B and makes G during its Update, E's object goes inactive and A's late half disabled.
    Events().clear();
    engine::Ref<Recorder> refB = b;
    a->onUpdate = [&] {
        if (refB) engine::Destroy(refB->gameObject());
        if (!world.Find("G")) make(static_cast<OnlyLate*>(nullptr), "G");
    };
    e->gameObject()->SetActive(false);
    c->SetEnabled(false);
    world.Frame(0.02f);
    // B finishes the frame it was destroyed in, while G, made during the Update pass, has to wait
    // for the next frame.
    EXPECT_EQ(Only("Update"), (Strings{"B:FixedUpdate", "D:FixedUpdate", "A:Update", "B:Update", "D:Update",
                                       "B:LateUpdate", "F:LateUpdate"}));

    Events().clear();
    e->gameObject()->SetActive(true);
    c->SetEnabled(true);
    world.Frame(0.02f);
    // C comes before F again, so disabling and enabling does not send a component to the back of
    // the order.
    EXPECT_EQ(Only("Update"), (Strings{"D:FixedUpdate", "A:Update", "D:Update", "E:Update", "C:LateUpdate",
                                       "F:LateUpdate", "G:LateUpdate"}));
}

TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    Recorder* r = Make("A");
    r->gameObject()->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(true), r);
    auto* parent = world.CreateGameObject("P");
    Recorder* c = Make("C", parent->transform());
    EXPECT_EQ(parent->GetComponentInChildren<Recorder>(), c);
    // The search upwards begins at the object itself, so it finds C's own Transform and not the
    // parent's.
    EXPECT_EQ(c->gameObject()->GetComponentInParent<engine::Transform>(), c->transform());
}

} // namespace
