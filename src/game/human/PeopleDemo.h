#pragma once
// A self-running level for looking at the people: a burning house, a straight rope past a moving saw, and
// a safe house whose vehicle flies off. It presses the screen itself, so a headless run plays it through.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer2D.h"
#include "game/GameControl.h"
#include "game/danger/DangerObject.h"
#include "game/rope/RopeControl.h"

namespace engine {
class GameObject;
}

namespace Tarnwick::Game::Human {

/// A rope laid straight between two markers, complete as soon as it is laid.
class PeopleDemoRope : public DrawRope::RopeControl {
public:
    ENGINE_REFLECT(PeopleDemoRope);

    void Lay();
    bool IsLaid() const { return laid; }
    engine::Vec2 From() const { return from; }
    engine::Vec2 To() const { return to; }

    float RopeDistance() const override;
    engine::Vec2 Item_PointOfRope(float distance) const override;
    bool RopeComplete() const override { return laid; }
    bool RopeDrag() const override { return false; }
    void ToDefault() override;

protected:
    engine::Ref<engine::GameObject> start;
    engine::Ref<engine::GameObject> end;

private:
    engine::Vec2 from, to;
    bool laid = false;
};

/// Draws the demo rope as a band.
class PeopleDemoRopeLine : public engine::Renderer2D {
public:
    ENGINE_REFLECT(PeopleDemoRopeLine);
    void Draw(engine::RenderContext& context) override;

protected:
    engine::Ref<PeopleDemoRope> rope;
    float width = 0.05f;
    engine::Color color = engine::Color::Hex(0x2B2D42);
};

/// A saw swinging to and fro across the rope, spinning.
class PeopleDemoSaw : public Danger::DangerObject {
public:
    ENGINE_REFLECT(PeopleDemoSaw);
    void Start() override;
    void Update() override;
    int Kills() const { return kills; }
    void OnHit_Human() override { ++kills; }

protected:
    /// The line it swings along, from its starting place.
    engine::Vec2 direction{0.0f, 1.0f};
    float amplitude = 0.8f;
    float period = 3.0f;
    float phase = 0.0f;
    float spin = -360.0f;

private:
    engine::Vec3 origin;
    float clock = 0.0f;
    int kills = 0;
};

class PeopleDemo : public GameControl {
public:
    ENGINE_REFLECT(PeopleDemo);

    std::string GameMode() const override { return "PEOPLE DEMO"; }
    int LevelIndex() const override { return -1; }
    std::string LevelName() const override { return "People"; }
    House::HouseControl* HouseFire() const override { return fireHouse.get(); }
    House::HouseControl* HouseSafe() const override { return safeHouse.get(); }
    void GameSkip() override { Complete(); }

protected:
    bool HasLevel() const override { return fireHouse && safeHouse && !cleared; }
    std::shared_ptr<engine::ResourceRequest> RequestLevel() override { return nullptr; }
    bool TakeLevel(engine::GameObject*) override { return false; }
    // The demo's level is the scene itself: it stays on screen, emptied, after the vehicle has gone.
    void DestroyLevel() override { cleared = true; }
    void StartupLevel() override;
    void GameUpdate() override;
    std::string Where() const override { return "people_demo"; }
    bool DataRootExists() const override { return false; }

    void Complete();

    engine::Ref<House::HouseControl> fireHouse;
    engine::Ref<House::HouseControl> safeHouse;
    int humanInHouseFire = 6;
    /// Seconds of play before the finger goes down.
    float holdAt = 1.5f;

private:
    bool holding = false;
    bool cleared = false;
};

} // namespace Tarnwick::Game::Human
