#pragma once
// A rope made from the shipped template in a test world: controller, handle and body, a camera on a
// 540 × 960 screen, barriers on demand and a sound manager that counts what it is asked to play.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/rope/MouseInput.h"
#include "game/rope/Rope.h"
#include "game/rope/RopeControl.h"
#include "game/rope/RopeItem.h"
#include "game/rope/RopeItemCreater.h"
#include "tool/sound/SoundManager.h"

namespace ropetest {

class CountingSound : public KTool::Sound::SoundManager {
public:
    KTool::Sound::SoundItem* PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                       std::function<void()> onComplete) override {
        ++plays;
        lastClip = clip;
        lastVolume = volume;
        return SoundManager::PlaySound(clip, volume, std::move(onComplete));
    }
    int plays = 0;
    std::shared_ptr<engine::AudioClip> lastClip;
    float lastVolume = 0;
};

class RopeWorld : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        engine::Time::Reset();
        engine::Input::Reset();
        engine::Input::BeginFrame();
        auto* camObject = world.CreateGameObject("Main Camera");
        camObject->transform()->SetPosition({0, 0, -10});
        cam = camObject->AddComponent<engine::Camera>();
        sound = world.CreateGameObject("Sound")->AddComponent<CountingSound>();
        std::string error;
        auto prefab = engine::Resources::Load<engine::Prefab>("prefabs/Rope", &error);
        ASSERT_TRUE(prefab) << error;
        engine::GameObject* g = engine::Instantiate(prefab);
        control = g->GetComponent<DrawRope::RopeControl>();
        ASSERT_NE(control, nullptr);
        rope = control->GetRope();
        handle = control->GetMouseInput();
        ASSERT_NE(rope, nullptr);
        ASSERT_NE(handle, nullptr);
    }
    void TearDown() override { engine::Input::Reset(); }

    engine::BoxCollider2D* Box(engine::Vec2 at, engine::Vec2 size, const char* layer = "Barrier") {
        auto* g = world.CreateGameObject("Box");
        g->transform()->SetPosition(at);
        g->SetLayer(engine::Layers::NameToLayer(layer));
        auto* c = g->AddComponent<engine::BoxCollider2D>();
        c->SetSize(size);
        return c;
    }
    /// Moves the rope's end in steps of at most `step`, as the handle does frame by frame.
    void MoveEnd(engine::Vec2 to, float step = 0.3f) {
        engine::Vec2 at = rope->Items().back()->EndPoint();
        while (engine::Vec2::Distance(at, to) > 1e-5f) {
            at = engine::Vec2::MoveTowards(at, to, step);
            rope->Update_EndPoint(at);
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(1.0f / 60.0f);
            engine::Input::BeginFrame();
        }
    }
    /// A world point as screen pixels (y from the bottom) through the camera.
    engine::Vec2 Screen(engine::Vec2 w) const { return engine::Vec2(cam->WorldToScreenPoint({w.x, w.y, 0})); }

    engine::World world;
    engine::Camera* cam = nullptr;
    CountingSound* sound = nullptr;
    DrawRope::RopeControl* control = nullptr;
    DrawRope::Rope* rope = nullptr;
    DrawRope::MouseInput* handle = nullptr;
};

} // namespace ropetest
