// Laser emitters: the beam's reach, what cuts it, how it follows barriers, and the flicker's cycle.
#include "HazardFixture.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "game/danger/DangerLazeEngine.h"
#include "game/danger/DangerLazeEngineFlicker.h"
#include "tool/resolution/CameraRect.h"

using namespace Tarnwick::Game::Danger;
using engine::Vec2;

namespace hazardtest {
namespace {

// Fifty frames make one second, which the frame counts of the flicker tests rely on.
constexpr float step = 0.02f;

/// Moves its object to a place in the frame's Update, as a mover would.
class MoveOnFrame : public engine::Component {
public:
    // Frames left until the move. It counts down before the test for 0, so setting 1 moves the
    // object in the very next Update; after that it runs on below 0 and the move is not repeated
    // until it is set again.
    int frame = -1;
    Vec2 to;
    void Update() override {
        if (--frame == 0) transform()->SetPosition(to);
    }
};

class Lasers : public HazardTest {
protected:
    // Builds a complete emitter by hand: a trigger box, a beam picture and two glows, 0.08 above
    // and below. The object is switched off while this goes on and on again at the end, so the
    // laser wakes with its parts and layers in place.
    template <typename T>
    T* MakeLaser(Vec2 at, float rotation, float startTimeLaze = 0) {
        auto* g = Object("Laze", at, "Danger");
        g->transform()->SetRotation(rotation);
        g->SetActive(false);
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.1f, 0.2f});
        // Half the box's length, so that it begins at the emitter and reaches forward. ExpectSized
        // checks that the laser keeps this up as the length changes.
        box->SetOffset({0.05f, 0});
        auto renderer = [&](const char* name, float y) {
            auto* r = Object(name, at, "Danger", g->transform())->AddComponent<engine::SpriteRenderer>();
            r->transform()->SetLocalPosition({0, y, 0});
            r->SetDrawMode(engine::SpriteDrawMode::Sliced);
            r->SetSize({0.1f, 0.12f});
            return r;
        };
        auto* laze = g->AddComponent<T>();
        laze->renderLaze = renderer("Beam", 0);
        laze->renderLazeOutlineTop = renderer("Glow Top", 0.08f);
        laze->renderLazeOutlineBot = renderer("Glow Bot", -0.08f);
        for (int i = 0; i < 3; ++i)
            laze->imgLazes.push_back(std::shared_ptr<engine::Sprite>(engine::Sprite::White()));
        laze->barrierLayers = {"Barrier"};
        // The start time belongs to the flicker. For the steady laser this line is dropped when
        // the template is compiled, and the argument has no effect.
        if constexpr (std::is_same_v<T, DangerLazeEngineFlicker>) laze->startTimeLaze = startTimeLaze;
        g->SetActive(true);
        return laze;
    }
    // Read from the collider, which is what kills, in the emitter's own axes; a turned laser
    // therefore gives the same number as a level one.
    template <typename T>
    static float Length(T* laze) {
        return laze->BoxCollider()->size().x;
    }
    // Checks that collider, beam and glows agree: one length for all, the box centred at half of
    // it, and the thickness of each left as built. The length may be off by 0.021, because a
    // change under 0.02 does not resize the beam.
    template <typename T>
    static void ExpectSized(T* laze, float length, const char* what) {
        auto* box = laze->BoxCollider();
        EXPECT_NEAR(box->size().x, length, 0.021f) << what;
        EXPECT_NEAR(box->size().y, 0.2f, 1e-6f) << what << ": thickness kept";
        EXPECT_NEAR(box->offset().x, box->size().x * 0.5f, 1e-5f) << what;
        EXPECT_NEAR(laze->renderLaze->size().x, box->size().x, 1e-5f) << what;
        EXPECT_NEAR(laze->renderLaze->size().y, 0.12f, 1e-6f) << what;
        EXPECT_EQ(laze->renderLazeOutlineTop->size(), laze->renderLaze->size()) << what;
        EXPECT_EQ(laze->renderLazeOutlineBot->size(), laze->renderLaze->size()) << what;
    }
};

TEST_F(Lasers, WithoutACameraFrameTheBeamReachesFifteenUnits) {
    auto* laze = MakeLaser<DangerLazeEngine>({0, 0}, 30);
    Frames(1, step);
    ExpectSized(laze, 15.0f, "no controller, no camera frame");
}

TEST_F(Lasers, WithACameraFrameTheBeamReachesItsWidthPlusHeight) {
    // An orthographic size of 5 shows 10 units of height, and 540 by 960 makes the width 10 * 540
    // / 960 = 5.625. The reach is then 15.625, far enough from the fallback of 15 to tell the two
    // apart.
    engine::Screen::SetSize(540, 960);
    auto* cam = Object("Main Camera", {0, 0});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    cam->AddComponent<KTool::FixResolution::CameraRect>();
    auto* laze = MakeLaser<DangerLazeEngine>({0, 0}, 0);
    Frames(1, step);
    ExpectSized(laze, 5.625f + 10.0f, "camera frame");
}

TEST_F(Lasers, ABarrierCutsTheBeamAtItsFace) {
    struct Case {
        const char* what;
        float rotation;
        Vec2 barrier;
        Vec2 size;
        // Distance from the emitter to the wall's near face, not its centre: a wall at 3 that is
        // 0.2 thick cuts at 2.9. At 45 degrees the near corner counts, 2.828 - 0.283 = 2.545.
        float length;
        // Also the side of the square cast along the beam. The row just in front needs 0.04: its
        // wall's face is at 0.05, which a square reaching 0.1 forward would already touch at the
        // start and so pass through.
        float thickness = 0.2f;
    } cases[] = {
        {"ahead", 0, {3, 0}, {0.2f, 2}, 2.9f},
        {"turned", 90, {0, 2}, {2, 0.2f}, 1.9f},
        {"at an angle", 45, {2, 2}, {0.4f, 0.4f}, 2.828f - 0.2f * 1.414f},
        {"just in front: never under 0.1", 0, {0.06f, 0}, {0.02f, 2}, 0.1f, 0.04f},
        {"over the mouth: passed through", 0, {0, 0}, {0.5f, 0.5f}, 15.0f},
        {"touching the cast square at the start: passed through", 0, {0.1f, 0}, {0.02f, 2}, 15.0f},
        {"behind", 0, {-3, 0}, {0.2f, 2}, 15.0f},
    };
    for (const Case& c : cases) {
        // A world of its own for each row, with the clock set back, so that no wall or beam from
        // the row before can be hit.
        engine::World w;
        engine::Time::Reset();
        auto* wall = w.CreateGameObject("Wall");
        wall->SetLayer(engine::Layers::NameToLayer("Barrier"));
        wall->transform()->SetPosition(c.barrier);
        wall->AddComponent<engine::BoxCollider2D>()->SetSize(c.size);
        auto* g = w.CreateGameObject("Laze");
        g->transform()->SetRotation(c.rotation);
        g->SetActive(false);
        // No pictures are attached here. The laser must measure and size its box without them.
        auto* box = g->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.1f, c.thickness});
        auto* laze = g->AddComponent<DangerLazeEngine>();
        laze->barrierLayers = {"Barrier"};
        g->SetActive(true);
        w.Frame(step);
        EXPECT_NEAR(box->size().x, c.length, 0.03f) << c.what;
    }
}

// The wall moves in Update and the beam is expected to be right by the end of that same frame, so
// the laser has to measure after the movers have run. Measuring earlier would leave a deadly beam
// reaching through the wall for a frame.
TEST_F(Lasers, AMovingBarrierCutsTheBeamAndItGrowsBackInTheSameFrame) {
    Control();
    auto* laze = MakeLaser<DangerLazeEngine>({0, 0}, 0);
    // Starts well above the beam: it spans 4.5 to 5.5 in height, while the beam is 0.1 to either
    // side of 0.
    auto* wall = Barrier({0, 5}, {0.2f, 1});
    auto* mover = wall->gameObject()->AddComponent<MoveOnFrame>();
    Frames(1, step);
    ExpectSized(laze, 15.0f, "clear");
    mover->frame = 1, mover->to = {4, 0};
    Frames(1, step);
    ExpectSized(laze, 3.9f, "cut in the frame it moved in");
    // At height 3 the wall's lower edge is at 2.5, clear of the beam again.
    mover->frame = 1, mover->to = {4, 3};
    Frames(1, step);
    ExpectSized(laze, 15.0f, "grown back at once");
}

TEST_F(Lasers, SmallChangesLeaveTheBeamAlone) {
    auto* laze = MakeLaser<DangerLazeEngine>({0, 0}, 0);
    auto* wall = Barrier({4, 0}, {0.2f, 1});
    Frames(1, step);
    const float length = Length(laze);
    // Moves the face by 0.015, which is less than the 0.02 that makes the laser resize, so the
    // length must be exactly the one before.
    wall->transform()->SetPosition({4.015f, 0});
    Frames(1, step);
    EXPECT_EQ(Length(laze), length) << "under 0.02: not resized";
    // Now the face is 0.05 from where the beam was last sized. It takes the new length in full,
    // 4.05 - 0.1 = 3.95, and not just the part above the threshold.
    wall->transform()->SetPosition({4.05f, 0});
    Frames(1, step);
    EXPECT_NEAR(Length(laze), 3.95f, 1e-3f);
}

// The two emitters face each other six units apart. The left beam passes the right emitter and
// keeps its 15 units; the right beam passes the left emitter and stops at the thorn's near face, 3
// + 5.9 = 8.9 away.
TEST_F(Lasers, EmittersDoNotCutEachOther) {
    auto* left = MakeLaser<DangerLazeEngine>({-3, 0}, 0);
    auto* right = MakeLaser<DangerLazeEngineFlicker>({3, 0}, 180);
    // Even where their own layer stops beams.
    left->barrierLayers = {"Barrier", "Danger"};
    right->barrierLayers = {"Barrier", "Danger"};
    auto* thorn = Object("Thorn", {-6, 0}, "Danger");
    thorn->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
    Frames(1, step);
    EXPECT_NEAR(Length(left), 15.0f, 0.021f);
    EXPECT_NEAR(Length(right), 8.9f, 0.021f) << "a plain object on a listed layer still cuts";
}

// The far person is near the end of the beam and the waiting one halfway along it, so the kill
// shows that the whole length is deadly and the survivor that waiting is what spares.
TEST_F(Lasers, TheBeamKillsFarAlongAndHoldsStillInPause) {
    StubControl* c = Control();
    auto* laze = MakeLaser<DangerLazeEngine>({0, 0}, 0);
    Frames(2, step);
    TestHuman* far = Person({12, 0}, true);
    TestHuman* waiting = Person({6, 0}, false);
    Frames(1, step);
    EXPECT_TRUE(Dead(far));
    EXPECT_FALSE(Dead(waiting));

    c->Set(GameState::Pause);
    // Put across the beam while paused. The length must stay at 15 until the game runs again, and
    // one running frame then cuts it to 5 - 0.1 = 4.9.
    auto* wall = Barrier({5, 0}, {0.2f, 1});
    auto picture = laze->renderLaze->sprite();
    Frames(5, step);
    EXPECT_NEAR(Length(laze), 15.0f, 0.021f) << "not measured in pause";
    EXPECT_EQ(laze->renderLaze->sprite(), picture);
    c->Set(GameState::Run);
    Frames(1, step);
    EXPECT_NEAR(Length(laze), 4.9f, 0.021f);
    (void)wall;
}

TEST_F(Lasers, ThePicturesCycleOnTheBeamAndBothGlows) {
    auto* laze = MakeLaser<DangerLazeEngine>({0, 0}, 0);
    // The empty middle picture makes the cycle visible as shown or not shown. Eight frames use
    // pictures 0, 0, 1, 1, 2, 2, 0, 0, so the two misses are the third and fourth frames.
    laze->imgLazes = {engine::Sprite::White(), std::shared_ptr<engine::Sprite>(), engine::Sprite::White()};
    std::vector<bool> shown;
    for (int i = 0; i < 8; ++i) {
        Frames(1, step);
        shown.push_back(laze->renderLaze->sprite() != nullptr);
        EXPECT_EQ(laze->renderLazeOutlineTop->sprite(), laze->renderLaze->sprite());
        EXPECT_EQ(laze->renderLazeOutlineBot->sprite(), laze->renderLaze->sprite());
    }
    // A new picture every 0.01 s, checked once a 0.02 s frame: every other frame, in order.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, true, true, true, true}));
}

TEST_F(Lasers, AFlickerIsOnThenOffOnItsCycle) {
    Control();
    auto* laze = MakeLaser<DangerLazeEngineFlicker>({0, 0}, 0);
    Frames(1, step);
    EXPECT_NEAR(Length(laze), 15.0f, 0.021f);
    // A length of 1 lies between the full 15 and the stub's 0.1, so crossing it marks the switch.
    // One frame either way is allowed, as the 50 frames are counted from after the first.
    EXPECT_NEAR(FramesTo([&] { return Length(laze) < 1.0f; }, 200, step), 50, 1) << "on for 1 s";
    ExpectSized(laze, 0.1f, "the stub");
    EXPECT_NEAR(FramesTo([&] { return Length(laze) > 1.0f; }, 200, step), 50, 1) << "off for 1 s";
}

TEST_F(Lasers, AFlickerStartedInItsOffTimeShowsOnlyTheDeadlyStub) {
    Control();
    // The cycle is 1 s on and 1 s off, so 1.5 falls in the middle of the off time and leaves 0.5
    // s, or 25 frames, until the beam is back.
    auto* laze = MakeLaser<DangerLazeEngineFlicker>({0, 0}, 0, 1.5f);
    // Checked before a frame has run: the stub has to be set as the laser wakes, or the full beam
    // could kill in the first frame.
    ExpectSized(laze, 0.1f, "off from the start");
    TestHuman* along = Person({4, 0}, true);
    TestHuman* atTheMouth = Person({0.1f, 0}, true);
    Frames(1, step);
    EXPECT_FALSE(Dead(along));
    EXPECT_TRUE(Dead(atTheMouth)) << "the stub kills";
    EXPECT_NEAR(FramesTo([&] { return Dead(along); }, 100, step), 25, 2) << "on again after the cycle";
}

TEST_F(Lasers, TheFlickerStartIsKeptWithinOneCycle) {
    auto* laze = MakeLaser<DangerLazeEngineFlicker>({0, 0}, 0, 7.0f);
    // Too large a start is cut to the cycle's 2 s and not wrapped round it, which would have given
    // 1. OnValidate does the same at the lower end, raising -1 to 0.
    EXPECT_EQ(laze->startTimeLaze, 2.0f);
    laze->startTimeLaze = -1;
    laze->OnValidate();
    EXPECT_EQ(laze->startTimeLaze, 0.0f);
}

} // namespace
} // namespace hazardtest
