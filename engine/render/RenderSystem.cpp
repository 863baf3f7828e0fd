/*
 * Draws one frame: it picks the renderers that should show, sorts them from back to front and lets
 * each draw into a RenderContext made for that frame. DrawList does the picking and sorting and
 * can be used without drawing. Render stores the frame's counts at the end, so a frame that
 * returns early keeps the previous ones.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer2D.h"

namespace engine {

std::vector<Renderer2D*> RenderSystem::DrawList(World& world) { return DrawList(world, Renderer2D::All()); }

std::vector<Renderer2D*> RenderSystem::DrawList(World& world, const std::vector<Renderer2D*>& from) {
    const Scene* active = &world.activeScene();
    const Scene* kept = &world.persistentScene();
    // The sort keys are read once per renderer, so comparisons work on plain values.
    struct Entry {
        Renderer2D* r;
        int space, layer, order;
        float z;
    };
    std::vector<Entry> entries;
    for (Renderer2D* r : from) {
        GameObject* g = r->gameObject();
        if (!g || (g->scene() != active && g->scene() != kept) || !r->isActiveAndEnabled() ||
            g->IsDestroying())
            continue;
        // World casts to 0 and Screen to 1, which puts screen renderers on top of the world
        // whatever their layer.
        entries.push_back({r, static_cast<int>(r->space()), r->sortingLayer().index, r->sortingOrder(),
                           r->transform()->position().z});
    }
    // Farther (greater z) first within the same layer and order, then creation order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        // std::sort does not keep the order of equal elements, so the serial settles ties the same
        // way in every frame.
        return a.r->serial() < b.r->serial();
    });
    std::vector<Renderer2D*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.r);
    return out;
}

void RenderSystem::Render() {
    if (!drawing_) return;
    Graphics* g = Graphics::Current();
    World* world = World::TryCurrent();
    if (!g || !world) return;
    Camera* camera = Camera::main();
    g->Clear(camera ? camera->backgroundColor() : Color::black());
    auto list = DrawList(*world);
    RenderContext context(g->renderer(), g->width(), g->height());
    context.SetCamera(camera);
    for (Renderer2D* r : list) {
        RenderSpace space = r->space();
        // Without a camera there is no world to show.
        if (space == RenderSpace::World && !camera) continue;
        context.SetSpace(space);
        r->Draw(context);
    }
    // The last batch counts as a draw call only once flushed, so this must precede reading the
    // stats.
    context.Flush();
    stats_ = context.stats();
    // Counts the whole list, including world renderers skipped for lack of a camera.
    renderers_ = static_cast<int>(list.size());
}

} // namespace engine
