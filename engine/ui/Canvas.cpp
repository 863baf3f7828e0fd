/*
 * Lays out, paints and hit-tests interface trees. Draw first brings a root canvas's layout up to
 * date, then walks the hierarchy parent before child; Raycast walks it in reverse, so what was
 * painted last is hit first. Both walks stop at enabled nested canvases, which handle their own
 * part. Render mode and scale are taken from the root canvas, so a nested canvas's own values have
 * no effect. The list of canvases, the stale report and the pass counter are shared by all
 * canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/core/LiveList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_REGISTER_COMPONENT(Canvas, engine::Renderer2D);
void Canvas::Reflect(TypeBuilder<Canvas>& t) { t.Field("renderMode", &Canvas::renderMode_); }

namespace {

// Never freed, like the renderers' own list.
LiveList<Renderer2D>& Registered() {
    static auto* all = new LiveList<Renderer2D>();
    return *all;
}

} // namespace

Canvas::Canvas() { Registered().Join(this, &slot_); }

Canvas::~Canvas() { Registered().Leave(slot_); }

const std::vector<Renderer2D*>& Canvas::All() { return Registered().items(); }

namespace {

std::function<void(const std::string&)>& StaleReport() {
    static auto* report = new std::function<void(const std::string&)>();
    return *report;
}
long neededPasses = 0;

// Compares raw bytes rather than values: 0.0f and -0.0f count as different, while a NaN with the
// same bits counts as equal and is not written again on every pass.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T>
T* Enabled(const GameObject* g) {
    T* c = g->GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

} // namespace

Vec2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Canvas::parentCanvas() const {
    // Disabled canvases are stepped over, so switching off an outer canvas can turn a nested one
    // into a root with its own mode and scale.
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (Canvas* c = Enabled<Canvas>(g)) return c;
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    // Goes at most one call deep, because the root canvas finds itself as its own root.
    return root == this ? renderMode_ : root->renderMode();
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? scaleFactor_ : root->scaleFactor();
}

RenderSpace Canvas::space() const {
    return renderMode() == RenderMode::WorldSpace ? RenderSpace::World : RenderSpace::Screen;
}

void Canvas::Awake() {
    if (World* w = World::TryCurrent()) w->Subsystem<EventSystem>();
    UpdateLayout();
}

// Only a root does any work here; nested canvases are laid out as part of its tree. The root's own
// rectangle is set first, because the passes below it measure against that size.
void Canvas::UpdateLayout() {
    if (!isRootCanvas()) return;
    RectTransform* root = rectTransform();
    if (!root) root = gameObject()->AddComponent<RectTransform>();
    if (renderMode_ == RenderMode::ScreenSpaceOverlay) {
        Vec2 screen = ScreenSize();
        auto* scaler = Enabled<CanvasScaler>(gameObject());
        scaleFactor_ = scaler ? scaler->ScaleFactor(screen) : 1.0f;
        // Canvas space: screen pixels with y up from the bottom-left corner, scaled by the factor.
        root->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        root->SetPivot({0.5f, 0.5f});
        // Dividing by the factor gives the size in canvas units. A 540x960 screen against a
        // 1080x1920 reference has factor 0.5, so the root measures 1080x1920 units, sits at (270,
        // 480) and is scaled by 0.5 back to 540x960 pixels.
        root->SetSizeDelta(screen / scaleFactor_);
        // Written only when changed: a write marks the whole tree's world matrices stale.
        Transform* t = transform();
        const Vec3 place{screen.x * 0.5f, screen.y * 0.5f, 0}, scale{scaleFactor_, scaleFactor_, 1};
        if (!SameBits(t->localPosition(), place)) t->SetLocalPosition(place);
        if (!SameBits(t->localRotation(), 0.0f)) t->SetLocalRotation(0);
        if (!SameBits(t->localScale(), scale)) t->SetLocalScale(scale);
    } else {
        scaleFactor_ = 1.0f;
    }
    // A pass that changed nothing, with nothing it reads changed since, would find the same answer.
    LayoutGroup::NoticeSettingChanges();
    // Read only after the root's own writes and the settings check, so that changes they record in
    // the epoch are not missed.
    const bool unchanged = laidOutAt_ == LayoutEpoch::value();
    // With a stale report set, a pass that could be skipped runs anyway, to show whether skipping
    // it would have been wrong.
    if (unchanged && !StaleReport()) return;
    const unsigned long before = LayoutEpoch::value();
    root->FitContent();
    root->ApplyLayout();
    const bool moved = LayoutEpoch::value() != before;
    if (unchanged && moved) StaleReport()(gameObject()->name());
    if (!unchanged) ++neededPasses;
    // Only a pass that moved nothing may be skipped later. If the epoch goes from 41 to 43 during
    // a pass, 0 is stored and the next call works again; if it then stays at 43, 43 is stored and
    // later calls return early until the epoch changes.
    laidOutAt_ = moved ? 0 : before;
}

void Canvas::ReportStaleLayouts(std::function<void(const std::string&)> report) {
    StaleReport() = std::move(report);
}

long Canvas::NeededLayoutPasses() { return neededPasses; }

bool Canvas::ScreenToWorld(Vec2 screen, Vec2* world) const {
    if (renderMode() != RenderMode::WorldSpace) {
        *world = screen;
        return true;
    }
    Camera* cam = Camera::main();
    // The output is left untouched on failure, so callers must check the result before using it.
    if (!cam) return false;
    *world = Vec2(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
    return true;
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    if (renderMode() != RenderMode::WorldSpace) return world;
    Camera* cam = Camera::main();
    return cam ? Vec2(cam->WorldToScreenPoint({world.x, world.y, 0})) : world;
}

float Canvas::SpacePixelsPerUnit() const {
    if (renderMode() != RenderMode::WorldSpace) return 1.0f;
    Camera* cam = Camera::main();
    if (!cam || cam->orthographicSize() <= 0) return 100.0f;
    // The orthographic size is half the visible height: 1920 pixels with size 5 gives 1920 / 10 =
    // 192 pixels per unit. The fallback above avoids dividing by zero.
    return static_cast<float>(Screen::height()) / (2.0f * cam->orthographicSize());
}

namespace {

// Multiplies the enabled groups from the object itself upward, so two nested groups at 0.5 give
// 0.25. The object's own group is included, which is why DrawTree leaves it out for its root.
float GroupAlphaAbove(const GameObject* g) {
    float alpha = 1.0f;
    for (const GameObject* p = g; p; p = p->parentObject())
        if (auto* group = Enabled<CanvasGroup>(p)) alpha *= group->alpha();
    return alpha;
}

void DrawTree(RenderContext& context, GameObject* g, float alpha, bool isRoot) {
    if (!g->activeInHierarchy()) return;
    // A nested canvas is a renderer with its own sorting order; painting it here too would show it
    // twice.
    if (!isRoot && Enabled<Canvas>(g)) return;
    if (!isRoot)
        if (auto* group = Enabled<CanvasGroup>(g)) alpha *= group->alpha();
    if (alpha <= 0.0f) return;
    for (auto& c : g->components()) {
        if (!c->enabled()) continue;
        // The object's graphics are painted before its children, so children appear on top.
        if (auto* graphic = dynamic_cast<Graphic*>(c.get())) graphic->DrawGraphic(context, alpha);
    }
    RectTransform* clip = Enabled<RectMask2D>(g) ? g->GetComponent<RectTransform>() : nullptr;
    // Pushed after the object's own graphics, so the mask clips only the children. No return may
    // come between this and the matching pop, or the clip would stay on for later widgets.
    if (clip) context.PushClipRect(ScreenRectOf(*clip));
    for (size_t i = 0; i < g->childCount(); ++i) DrawTree(context, g->child(i), alpha, false);
    if (clip) context.PopClipRect();
}

// Searches in the reverse of paint order: last child first, and the object's own graphics after
// all its children. A group that does not block raycasts, or a mask that does not contain the
// point, rules out the whole subtree.
Graphic* RaycastTree(GameObject* g, Vec2 world, bool isRoot) {
    if (!g->activeInHierarchy()) return nullptr;
    if (!isRoot && Enabled<Canvas>(g)) return nullptr;
    if (auto* group = Enabled<CanvasGroup>(g); group && !group->blocksRaycasts()) return nullptr;
    if (Enabled<RectMask2D>(g))
        if (auto* rt = g->GetComponent<RectTransform>(); rt && !rt->ContainsWorldPoint(world)) return nullptr;
    for (size_t i = g->childCount(); i-- > 0;)
        if (Graphic* hit = RaycastTree(g->child(i), world, false)) return hit;
    // Most objects have no graphic at all, and none comes before the first: the remembered lookup saves a
    // cast per component.
    Graphic* first = g->GetComponent<Graphic>();
    if (!first) return nullptr;
    auto& comps = g->components();
    for (size_t i = comps.size(); i-- > 0;) {
        const bool isFirst = comps[i].get() == first;
        auto* graphic = isFirst ? first : dynamic_cast<Graphic*>(comps[i].get());
        if (graphic && graphic->enabled() && graphic->raycastTarget() && graphic->Raycast(world))
            return graphic;
        if (isFirst) break;
    }
    return nullptr;
}

} // namespace

void Canvas::Draw(RenderContext& context) {
    if (isRootCanvas()) UpdateLayout();
    // A nested canvas is not reached by its parent's walk, so the fading of groups above it has to
    // be gathered here.
    float alpha = GroupAlphaAbove(gameObject());
    DrawTree(context, gameObject(), alpha, true);
}

Graphic* Canvas::Raycast(Vec2 world) const {
    // Groups above a nested canvas still decide whether its widgets take hits.
    for (const GameObject* p = gameObject()->parentObject(); p; p = p->parentObject())
        if (auto* group = Enabled<CanvasGroup>(p); group && !group->blocksRaycasts()) return nullptr;
    return RaycastTree(gameObject(), world, true);
}

Rect Canvas::bounds() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Vec2 c[4];
    rt->GetWorldCorners(c);
    // The extremes of all four corners are needed because a rotated rectangle has no fixed lowest
    // or leftmost corner.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

bool ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2* local) {
    Canvas* canvas = rect.gameObject()->GetComponentInParent<Canvas>();
    // Without a canvas above, the screen point is taken as a world point unchanged.
    Vec2 world = screen;
    if (canvas && !canvas->ScreenToWorld(screen, &world)) return false;
    *local = rect.transform()->InverseTransformPoint(world);
    return true;
}

Rect ScreenRectOf(const RectTransform& rect) {
    Canvas* canvas = rect.gameObject()->GetComponentInParent<Canvas>();
    Vec2 c[4];
    rect.GetWorldCorners(c);
    // Corners are converted before the extremes are taken, so the result is in pixels for world
    // canvases too.
    for (Vec2& p : c) p = canvas ? canvas->WorldToScreen(p) : p;
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine::ui
