/*
 * Builds a small running scene in which real houses, anchors, ground, canvas and menu work against
 * a rope, people and controller that the test steers. HouseScene creates everything in its
 * constructor, wires the controller and then switches it on, which lets the level start. From
 * there a test sets fields on the rope and the people and advances time with PressFrame,
 * ReleaseFrame and IdleFrames. People are followed through the counters of FakePeople: a new
 * person counts as frightened, moves to the rope count through SetInRope, and to the saved count
 * when the test calls Arrive.
 */
#pragma once
// A running level built in code around real houses: a rope whose state the test sets, people that only
// count themselves, and a minimal level controller that starts the level and never ends it.
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/GameControl.h"
#include "game/house/GroundSquare.h"
#include "game/house/HouseControl.h"
#include "game/house/HouseDanger.h"
#include "game/house/HouseSafe.h"
#include "game/house/HouseSkin.h"
#include "game/house/RopeNeo.h"
#include "game/human/HumanControl.h"
#include "game/human/HumanManager.h"
#include "game/rope/RopeControl.h"
#include "game/tutorial/TapAndHold.h"
#include "ui/game/GameMenu.h"

namespace housetest {

using namespace Tarnwick::Game;

/// A rope that is complete, dragged and as long as the test says, straight from start to end.
class FakeRope : public DrawRope::RopeControl {
public:
    // Plain answers to the rope queries. The class itself never changes complete or drag, while
    // lockInput can also be written by game code through SetRopeLockInput.
    bool complete = false, drag = false, lockInput = false;
    float distance = 0.0f;
    // These two points give the rope its start and direction, not its length, which is the
    // separate distance field.
    engine::Vec2 from{0, 0}, to{1, 0};

    void Startup(engine::Vec2, engine::Vec2, engine::Vec2, engine::Camera*, float) override {}
    void ToDefault() override {}
    bool RopeComplete() const override { return complete; }
    bool RopeDrag() const override { return drag; }
    bool RopeLockInput() const override { return lockInput; }
    void SetRopeLockInput(bool locked) override { lockInput = locked; }
    float RopeDistance() const override { return distance; }
    // Walks d units from the start along the direction and does not stop at the end point: from
    // (0,0) with to (0,5), d = 2 gives (0,2) and d = 7 gives (0,7).
    engine::Vec2 Item_PointOfRope(float d) const override { return from + (to - from).normalized() * d; }
    void Update() override {}
    void LateUpdate() override {}
};

class FakePeople;

/// A person that only records what the house asks of it.
class FakePerson : public Human::HumanControl {
public:
    // Set by CreateHuman. CheckRopeSpace and SetInRope use it without a null check, so a person
    // has to come from FakePeople.
    FakePeople* people = nullptr;
    Ground* ground = nullptr;
    int placed = 0, stateCalls = 0;
    // Stays at -1 until StartMovingInGround is called, so a delay of 0 can be told apart from no
    // call.
    float moveDelay = -1.0f;
    std::string skin;

    // The empty overrides replace the frame callbacks of HumanControl, so a person does nothing on
    // its own between two calls from the house.
    void Awake() override {}
    void OnEnable() override {}
    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void OnDisable() override {}
    // Counts calls made through this method. SetInRope writes the state field directly, so
    // stepping on the rope leaves stateCalls unchanged.
    void SetState(Human::HumanState s) override {
        SetStateField(s);
        ++stateCalls;
    }
    void SetGroundTop(Ground* g, bool) override {
        ground = g;
        ++placed;
    }
    void StartMovingInGround(float delay) override { moveDelay = delay; }
    // The bodies of this method and SetInRope follow FakePeople, because they use its members and
    // it is only declared at this point.
    bool CheckRopeSpace(float distance) override;
    void SetInRope(float distance) override;
    std::string SkinName() const override { return skin; }
};

/// People created on request. A person put on the rope holds its start until the next frame (the
/// spacing rule); the test says when people arrive.
class FakePeople : public Human::HumanManager {
public:
    // Set to false by a test to keep everybody off the rope, however many frames pass. startTaken
    // below blocks it just until the next Update.
    bool space = true;
    bool startTaken = false;
    std::vector<FakePerson*> made;

    // The skin name takes the list size before the person is added, so the first is Skin_0 and the
    // second Skin_1. The counters go up here because no real manager logic does it.
    Human::HumanControl* CreateHuman(bool) override {
        auto* g = engine::World::Current().CreateGameObject("Person", transform());
        auto* p = g->AddComponent<FakePerson>();
        p->people = this;
        p->skin = "Skin_" + std::to_string(made.size());
        made.push_back(p);
        ++humanCount;
        ++humanFrighten;
        return p;
    }
    // Sets the counters back to zero and destroys the people of the previous run. The list is
    // cleared with them so that no pointer to a destroyed person stays behind.
    void Startup() override {
        humanCount = humanFrighten = humanInRope = humanDie = humanSafe = 0;
        for (FakePerson* p : made) engine::Destroy(p->gameObject());
        made.clear();
    }
    // Frees the start once per update. A loop that puts people on the rope while CheckRopeSpace
    // holds therefore stops after one person.
    void Update() override { startTaken = false; }
    void Update_HumanState() override {}
    // Moves one person between counters and leaves the total alone: with 5 frightened and 0 on the
    // rope, the result is 4 and 1.
    void OnRope() {
        startTaken = true;
        ++humanInRope;
        --humanFrighten;
    }
    /// n people reach the end of the rope.
    void Arrive(int n) {
        // Changes counters only; the people keep their InRope state. The amount is not checked, so
        // n must not exceed humanInRope or that count goes negative.
        humanInRope -= n;
        humanSafe += n;
    }
};

inline bool FakePerson::CheckRopeSpace(float) { return people->space && !people->startTaken; }
inline void FakePerson::SetInRope(float) {
    SetStateField(Human::HumanState::InRope);
    people->OnRope();
}

// Counts Init calls, which lets a test see how often a skin has prepared this vehicle for showing.
class FakeVehicle : public House::HouseSafe {
public:
    int inits = 0;
    std::string HouseName() const override { return "HouseSafe Test"; }
    void Init() override { ++inits; }
};

// Fills the lists from which the skin picks what to show. Add entries before calling SetHouseSafe
// or SetHouseDange.
struct TestSkin : House::HouseSkin {
    void AddVehicle(House::HouseSafe* v) { houseSafeRender.emplace_back(v); }
    void AddDanger(House::HouseDanger* d) { houseDangerRender.emplace_back(d); }
};

/// A controller that plays a level placed in the scene: its houses start, and it never ends.
class TestControl : public GameControl {
public:
    // A null fire house also means that there is no level, see HasLevel. Set fire and safe
    // together, because StartupLevel uses both and HasLevel looks at fire alone.
    House::HouseControl* fire = nullptr;
    House::HouseControl* safe = nullptr;
    // Read once when the level starts: 5 people for the burning house and 3 needed at the safe
    // one. Later changes have no effect on houses already started.
    int inFire = 5, needed = 3;
    void Wire(Tarnwick::UI::Game::GameMenu* m, Human::HumanManager* h, DrawRope::RopeControl* r,
              Tutorial::TapAndHold* t) {
        gameMenu = m, humanManager = h, ropeControl = r, tutorialTAH = t;
    }
    // Writes the state directly, so a test can see how the houses behave after the end without
    // playing to it.
    void End() { state = GameState::End; }

    std::string GameMode() const override { return "TEST"; }
    int LevelIndex() const override { return -1; }
    std::string LevelName() const override { return "Test"; }
    House::HouseControl* HouseFire() const override { return fire; }
    House::HouseControl* HouseSafe() const override { return safe; }
    void GameSkip() override {}

protected:
    bool HasLevel() const override { return fire != nullptr; }
    // Nothing is loaded: there is no request to wait for and TakeLevel refuses any object, so the
    // level can come only from the fire and safe pointers.
    std::shared_ptr<engine::ResourceRequest> RequestLevel() override { return nullptr; }
    bool TakeLevel(engine::GameObject*) override { return false; }
    void DestroyLevel() override {}
    void StartupLevel() override {
        fire->StartupDanger(inFire);
        safe->StartupSafe(needed);
    }
    void GameUpdate() override {}
    bool DataRootExists() const override { return false; }
    std::string Where() const override { return "test"; }
};

/// Exposes a house's wiring to the test.
struct TestHouse : House::HouseControl {
    // Assigns fields inherited from HouseControl. MakeHouse calls it right after adding the
    // component, before a frame runs.
    void Bind(GroundSquare* g, House::RopeNeo* neo, House::HouseSkin* skin, engine::ui::Canvas* c,
              engine::ui::Text* text) {
        ground = g, ropeNeo = neo, houseSkin = skin, canvas = c, txtHumanProccess = text;
    }
};

/// The pieces of a play scene around two real houses.
struct HouseScene {
    /// Without levelPlaced the controller finds no level and stays in End.
    explicit HouseScene(engine::World& w, bool levelPlaced = true) : world(w) {
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::InitState(7);
        auto* root = world.CreateGameObject("Scene");
        menu = root->AddComponent<Tarnwick::UI::Game::GameMenu>();
        people = root->AddComponent<FakePeople>();
        rope = root->AddComponent<FakeRope>();
        tah = root->AddComponent<Tutorial::TapAndHold>();
        // The burning house stands upper left and the other lower right, 3 units across and 4
        // down, so their origins are 5 units apart.
        fire = MakeHouse("HouseFire", {-1.5f, 1.0f});
        safe = MakeHouse("HouseSafe", {1.5f, -3.0f});
        auto* g = world.CreateGameObject("GameControl");
        // The object is off while the controller is added and wired. Switching it on earlier would
        // let the controller start before it has its menu, people, rope and houses.
        g->SetActive(false);
        control = g->AddComponent<TestControl>();
        control->Wire(menu, people, rope, tah);
        if (levelPlaced) {
            control->fire = fire;
            control->safe = safe;
        }
        g->SetActive(true);
    }

    TestHouse* MakeHouse(const std::string& name, engine::Vec2 at) {
        auto* g = world.CreateGameObject(name);
        g->transform()->SetPosition(at);
        auto* groundObject = world.CreateGameObject("Ground", g->transform());
        // The collider gets its size before GroundSquare joins it on the same object.
        groundObject->AddComponent<engine::BoxCollider2D>()->SetSize({2.4f, 0.42f});
        auto* ground = groundObject->AddComponent<GroundSquare>();
        auto* neoObject = world.CreateGameObject("RopeNeo", g->transform());
        auto* neo = neoObject->AddComponent<House::RopeNeo>();
        // This skin gets no vehicles and no burning variants. A test that needs some has to add
        // them itself.
        auto* skin = world.CreateGameObject("Skin", g->transform())->AddComponent<TestSkin>();
        auto* canvasObject = world.CreateGameObject("Canvas", g->transform());
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        auto* text =
            world.CreateGameObject("Count", canvasObject->transform())->AddComponent<engine::ui::Text>();
        // The house comes last, when all the parts that Bind hands over exist.
        auto* house = g->AddComponent<TestHouse>();
        house->Bind(ground, neo, skin, canvas, text);
        return house;
    }

    // Held by reference, so the world must outlive this struct. The pointers below refer to
    // objects of that world and are not deleted here.
    engine::World& world;
    Tarnwick::UI::Game::GameMenu* menu = nullptr;
    FakePeople* people = nullptr;
    FakeRope* rope = nullptr;
    Tutorial::TapAndHold* tah = nullptr;
    TestHouse* fire = nullptr;
    TestHouse* safe = nullptr;
    TestControl* control = nullptr;
};

/// One frame with the pointer going down (or up) at a height in pixels from the bottom.
inline void PressFrame(engine::World& world, float y) {
    // The input frame has to open before the pointer event, and the world runs last so that its
    // components see the event in this very frame. The x position is fixed at 540, so height alone
    // decides what is hit.
    engine::Input::BeginFrame();
    engine::Input::PointerDown({540.0f, y});
    world.Frame(1.0f / 60.0f);
}
inline void ReleaseFrame(engine::World& world, float y) {
    engine::Input::BeginFrame();
    engine::Input::PointerUp({540.0f, y});
    world.Frame(1.0f / 60.0f);
}
inline void IdleFrames(engine::World& world, int n) {
    // Opens a fresh input frame without events in each round, so n frames pass with no new press
    // or release.
    for (int i = 0; i < n; ++i) {
        engine::Input::BeginFrame();
        world.Frame(1.0f / 60.0f);
    }
}

} // namespace housetest
