/*
 * Checks the back-to-front order in which RenderSystem::DrawList returns renderers, and how
 * sorting layers are looked up by name. The first two tests build a World by hand and compare the
 * list as object names, the third reads the layer table directly, and the last goes through scene
 * JSON that ScratchAssets writes before SceneManager loads it. The expected sequences rest on the
 * order of the layer table, so moving a layer there changes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixtures.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::SortingLayer;

/// Draws in screen pixels, as interface canvases will.
class ScreenProbe : public engine::Renderer2D {
public:
    engine::RenderSpace space() const override { return engine::RenderSpace::Screen; }
    void Draw(engine::RenderContext&) override {}
};

// Keeps the list's order, so a comparison checks the sequence as well as the members, and a
// failure prints object names instead of pointers.
std::vector<std::string> Names(const std::vector<engine::Renderer2D*>& list) {
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->gameObject()->name());
    return out;
}

// z is the depth; a row's place in the table is its creation order, the last tie-breaker.
struct Placed {
    const char* name;
    const char* layer;
    int order;
    float z;
};

// A later key counts only where the earlier ones tie. bg has order 5 yet comes first, and danger
// has -100 yet follows rope, because the layer decides. Within House, houseFar at z 3 precedes the
// two at z 0, and houseNear precedes houseLater because it was created earlier.
TEST(SortingTest, LayerThenOrderThenDepthThenCreation) {
    engine::World world;
    const Placed placed[] = {
        {"ui", "UI", 0, 0},          {"rope", "Rope", 0, 0},        {"bg", "Background", 5, 0},
        {"human2", "Human", 2, 0},   {"human1", "Human", 1, 0},     {"houseNear", "House", 0, 0},
        {"houseFar", "House", 0, 3}, {"houseLater", "House", 0, 0}, {"danger", "Danger", -100, 0},
        {"default", "Default", 0, 0}};
    for (const Placed& p : placed) {
        auto* g = world.CreateGameObject(p.name);
        g->transform()->SetPosition({0, 0, p.z});
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->SetSortingLayerName(p.layer);
        r->SetSortingOrder(p.order);
    }
    EXPECT_EQ(Names(engine::RenderSystem::DrawList(world)),
              (std::vector<std::string>{"bg", "default", "houseFar", "houseNear", "houseLater", "human1",
                                        "human2", "rope", "danger", "ui"}));
}

TEST(SortingTest, ScreenSpaceComesAfterWorldAndInactiveIsLeftOut) {
    engine::World world;
    // Background is the rearmost layer and UI the foremost, yet overlay is expected last: the
    // render space outranks the layer.
    world.CreateGameObject("overlay")->AddComponent<ScreenProbe>()->SetSortingLayerName("Background");
    world.CreateGameObject("top")->AddComponent<engine::SpriteRenderer>()->SetSortingLayerName("UI");
    world.CreateGameObject("hidden")->AddComponent<engine::SpriteRenderer>();
    world.Find("hidden")->SetActive(false);
    // Switching off the component alone, with its object still active, must also drop it from the
    // list.
    auto* off = world.CreateGameObject("off")->AddComponent<engine::SpriteRenderer>();
    off->SetEnabled(false);
    EXPECT_EQ(Names(engine::RenderSystem::DrawList(world)), (std::vector<std::string>{"top", "overlay"}));
}

TEST(SortingTest, TheTableIsBackToFront) {
    const std::vector<std::string> expected{"Background", "Ground", "Default", "House", "Human",
                                            "Rope",       "Danger", "Effect",  "UI"};
    EXPECT_EQ(engine::SortingLayers::Names(), expected);
    EXPECT_EQ(SortingLayer::Default().name(), "Default");
    SortingLayer rope;
    ASSERT_TRUE(SortingLayer::FromName("Rope", &rope));
    EXPECT_LT(SortingLayer::Named("Human"), rope);
    // The out pointer may be null here, as an unknown name leaves nothing to store.
    EXPECT_FALSE(SortingLayer::FromName("Sky", nullptr));
}

TEST(SortingTest, ScenesNameTheirLayersAndUnknownNamesFail) {
    rendertest::ScratchAssets assets;
    assets.Write("sprites/Dot.svg", rendertest::SolidSvg(10, 10, "#FF0000"));
    assets.Write("scenes/Layered.json", R"({"name": "Layered", "objects": [
        {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "sprites/Dot",
                                      "sortingLayer": "Danger", "sortingOrder": 4}]}]})");
    assets.Write("scenes/BadLayer.json", R"({"name": "BadLayer", "objects": [
        {"name": "A", "components": [{"type": "SpriteRenderer", "sortingLayer": "Sky"}]}]})");
    // LoadScene is given no world, yet its objects turn up in this one, so the World has to exist
    // before the call.
    engine::World world;
    ASSERT_TRUE(engine::SceneManager::LoadScene("Layered"));
    auto* r = world.Find("A")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(r->sortingLayerName(), "Danger");
    EXPECT_EQ(r->sortingOrder(), 4);
    ASSERT_NE(r->sprite(), nullptr);

    std::string error;
    EXPECT_FALSE(engine::SceneManager::LoadScene("BadLayer", &error));
    // The message must carry both the rejected value and the field it stood in.
    EXPECT_NE(error.find("unknown sorting layer \"Sky\""), std::string::npos) << error;
    EXPECT_NE(error.find("sortingLayer"), std::string::npos) << error;
}

} // namespace
