#pragma once
// A headless interface world for tests: a 1080 × 1920 screen, canvases and widgets made in code, and
// pointer input delivered frame by frame at a fixed frame time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

/// Every rectangle of a laid-out tree sits exactly where its parent's rectangle, as rect() gives it, puts it.
void ExpectLaidOut(const engine::ui::RectTransform* rt);

class UiWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A screen-space canvas at the reference resolution.
    engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder);
    /// A rectangle centred at a point of the canvas (canvas units = pixels here).
    engine::ui::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent,
                                        engine::Vec2 centre, engine::Vec2 size);
    /// An image with a button counting its clicks into *clicks.
    engine::ui::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vec2 centre,
                                   engine::Vec2 size, int* clicks);

    /// One frame of 1/60 s, with the input given since the last one.
    void Frame(int count = 1);
    void Press(engine::Vec2 screen);
    void MoveTo(engine::Vec2 screen);
    void Release(engine::Vec2 screen);
    /// Press and release at one point, a frame each.
    void Tap(engine::Vec2 screen);
    /// Press at a, move there to b in steps (a frame each), release at b.
    void Drag(engine::Vec2 a, engine::Vec2 b, int steps = 6);

    engine::World world;
};

} // namespace uitest
