/*
 * Keeps the rope as an ordered list of segments, each starting where the one before ends, and
 * reshapes its tail when the handle moves. Update_EndPoint sweeps the last segment, or the last
 * two when a bend may open, and MoveLastItem turns the resulting points into segments. The
 * distance field is the running sum of segment lengths, so whoever changes or removes a segment
 * must correct it. After each reshaping the nut is moved to the end first, then completion is
 * checked.
 */
#include "game/rope/Rope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rope/MouseInput.h"
#include "game/rope/RopeCast.h"
#include "game/rope/RopeControl.h"
#include "game/rope/RopeItem.h"
#include "game/rope/RopeItemCreater.h"
#include "tool/sound/SoundManager.h"

namespace DrawRope {

using engine::Vec2;

ENGINE_REGISTER_COMPONENT(Rope, engine::Component);
void Rope::Reflect(engine::TypeBuilder<Rope>& t) {
    t.Field("ropeControl", &Rope::ropeControl)
        .Field("ropeItemCreater", &Rope::ropeItemCreater)
        .Field("mouseInput", &Rope::mouseInput)
        .Field("renderNut", &Rope::renderNut);
}

void Rope::Bind(RopeControl* ropeControl_, RopeItemCreater* creater, MouseInput* mouseInput_,
                engine::SpriteRenderer* renderNut_) {
    ropeControl = ropeControl_;
    ropeItemCreater = creater;
    mouseInput = mouseInput_;
    renderNut = renderNut_;
}

// Entries keep their positions in the list, and one may be null if its segment is gone. The
// pointers are for immediate use, since the next move can destroy segments.
std::vector<RopeItem*> Rope::Items() const {
    std::vector<RopeItem*> out;
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(item.get());
    return out;
}

// Only picks the colour for segments added later; existing ones are repainted by Item_SetColor,
// which CheckComplete calls afterwards.
void Rope::SetIsComplete(bool value) {
    isComplete = value;
    if (ropeControl)
        currentColor = value ? ropeControl->RopeCompleteColor() : ropeControl->RopeDefaultColor();
}

int Rope::BarrierMask() const { return ropeControl ? ropeControl->BarrierMask() : 0; }

void Rope::Startup() {
    ToDefault();
    if (!ropeControl || !mouseInput) return;
    // The handle must already stand at its starting place, because its position becomes the first
    // segment's end.
    RopeItem* first = Item_Add(ropeControl->StartPoint(), mouseInput->Position());
    distance = first ? first->Distance() : 0.0f;
    Nut_SetPosition();
}

void Rope::ToDefault() {
    // Segments are handed back to the creater before the list is cleared, since the list is the
    // only record of them here. With the list empty, Nut_SetPosition then hides the nut.
    for (auto& item : items)
        if (item && ropeItemCreater) ropeItemCreater->DestroyItem(item.get());
    items.clear();
    distance = 0.0f;
    isComplete = false;
    currentColor = ropeControl ? ropeControl->RopeDefaultColor() : engine::Color::white();
    Nut_SetPosition();
}

void Rope::Update_EndPoint(Vec2 newEndPoint) {
    if (items.empty() || !ropeControl) return;
    const float r = ropeControl->RopeSize() * 0.5f;
    const int mask = BarrierMask();
    RopeItem* last = items.back().get();
    if (!last) return;
    if (items.size() >= 2) {
        RopeItem* prev = items[items.size() - 2].get();
        // The new end came back to prev's side of the line through the bend: the bend lets go.
        if (prev && !RopeCast::CheckIntersecting(prev->EndPoint(), last->EndPoint(), prev->StartPoint(),
                                                 newEndPoint, false)) {
            // Letting go is provisional: this sweep starts from the old bent path, so a barrier
            // still in the way produces the bend again. A new end exactly on the line also counts
            // as letting go, which covers a rope pulled straight. The sweep must come before the
            // removal because it reads last's end.
            std::vector<RopeCastResult> points =
                RopeCast::LineCast(prev->StartPoint(), prev->EndPoint(), last->EndPoint(), prev->StartPoint(),
                                   newEndPoint, r, mask);
            // Only the removed segment is subtracted here; prev becomes the last one, and
            // MoveLastItem takes off its length itself.
            distance -= last->Distance();
            Item_Remove(items.size() - 1);
            MoveLastItem(points, r);
            Nut_SetPosition();
            CheckComplete();
            return;
        }
    }
    std::vector<RopeCastResult> points =
        RopeCast::LineCast(last->StartPoint(), last->EndPoint(), last->StartPoint(), newEndPoint, r, mask);
    MoveLastItem(points, r);
    Nut_SetPosition();
    CheckComplete();
}

// Lays the points out as consecutive segments: the first pair reuses the current last segment and
// each further pair adds one, so three points turn one segment into two. Fewer than two points
// change nothing.
void Rope::MoveLastItem(const std::vector<RopeCastResult>& points, float minDistance) {
    if (points.size() < 2) return;
    const size_t n = items.size();
    const float limit = ropeControl ? ropeControl->LimitDistance() : -1.0f;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i].Point(), b = points[i + 1].Point();
        RopeItem* item = nullptr;
        // The first test keeps n - 1 + i from wrapping below zero when the list is empty. A reused
        // segment's old length comes off here, so distance covers only the other segments when the
        // limit is checked.
        if (n + i >= 1 && n - 1 + i < items.size()) {
            item = items[n - 1 + i].get();
            distance -= item->Distance();
        } else {
            item = Item_Add(a, b);
            if (!item) return;
        }
        // A limit of zero or less means no limit. With limit 10, distance 9.5 and a next piece of
        // 2, the piece is cut to 0.5 and the remaining points are dropped; at distance 9.98 only
        // 0.02 is left, which a minimum of 0.05 rejects.
        if (limit > 0 && Vec2::Distance(a, b) + distance >= limit) {
            const float rest = limit - distance;
            if (rest >= minDistance) {
                item->SetData(a, a + (b - a).normalized() * rest);
                distance += item->Distance();
            } else {
                // Too short to draw: the rope ends at the previous point.
                Item_Remove(items.size() - 1);
            }
            return;
        }
        item->SetData(a, b);
        distance += item->Distance();
    }
}

void Rope::CheckComplete() {
    if (items.empty() || !items.back() || !ropeControl) return;
    const bool complete = RopeCast::Equal(items.back()->EndPoint(), ropeControl->EndPoint());
    // Going on only when the state changes means the sound plays once on reaching the goal and
    // once on leaving it, not on every move.
    if (complete == isComplete) return;
    // This has to precede the repaint, as it chooses currentColor.
    SetIsComplete(complete);
    Item_SetColor(currentColor);
    if (auto* sound = KTool::Sound::SoundManager::Instance())
        sound->PlaySound(ropeControl->ClipRopeMove(), 1.0f);
}

void Rope::Nut_SetPosition() {
    if (!renderNut) return;
    engine::Transform* nut = renderNut->transform();
    // The nut's depth is carried over in both branches, so only its place in the plane changes.
    const float z = nut->position().z;
    if (items.empty() || !items.back()) {
        renderNut->gameObject()->SetActive(false);
        nut->SetPosition({0, 0, z});
        return;
    }
    renderNut->gameObject()->SetActive(true);
    RopeItem* last = items.back().get();
    const Vec2 end = last->EndPoint();
    nut->SetPosition({end.x, end.y, z});
    // The rope's picture stops at the nut's rim.
    last->SetDeltaSize(ropeControl ? -ropeControl->NutRadius() : 0.0f);
}

void Rope::Nut_SetSelect(bool isSelect) {
    if (!renderNut || !ropeControl) return;
    renderNut->SetColor(isSelect ? ropeControl->NutSelectColor() : ropeControl->NutDefaultColor());
}

// Reads the picture's place, which is the rope's real end after the length limit, not where the
// handle is.
Vec2 Rope::Nut_GetPosition() const { return renderNut ? Vec2(renderNut->transform()->position()) : Vec2{}; }

void Rope::Nut_SetSize() {
    if (!renderNut || !ropeControl || !renderNut->sprite()) return;
    const Vec2 size = renderNut->sprite()->size();
    if (size.x <= 0 || size.y <= 0) return;
    const float diameter = ropeControl->NutRadius() * 2.0f;
    engine::Vec3 s = renderNut->transform()->localScale();
    // Each axis is scaled separately, so an uneven picture still fills the diameter: radius 0.25
    // with a sprite 2 wide and 1 high gives scales 0.25 and 0.5.
    renderNut->transform()->SetLocalScale({diameter / size.x, diameter / size.y, s.z});
}

// Returns null when no segment can be made, and the list is then untouched. The new length is not
// added to distance; callers do that.
RopeItem* Rope::Item_Add(Vec2 startPoint, Vec2 endPoint) {
    if (!ropeItemCreater) return nullptr;
    RopeItem* item = ropeItemCreater->CreateItem();
    if (!item) return nullptr;
    item->SetData(ropeControl ? ropeControl->RopeSize() : item->Size(), startPoint, endPoint);
    item->SetColor(currentColor);
    item->SetIsActive(true);
    items.emplace_back(item);
    return item;
}

void Rope::Item_Remove(size_t index) {
    if (index >= items.size()) return;
    // The pointer is taken out before the erase, so the list no longer holds the segment when it
    // is destroyed. distance is left to the caller.
    RopeItem* item = items[index].get();
    items.erase(items.begin() + static_cast<long>(index));
    if (item && ropeItemCreater) ropeItemCreater->DestroyItem(item);
}

void Rope::Item_SetColor(engine::Color color) {
    for (auto& item : items)
        if (item) item->SetColor(color);
}

// Walks the segments, using up their lengths: with lengths 2 and 3, asking for 3 leaves 1 and
// lands a third of the way along the second. A negative value gives the start and one past the end
// gives the last end point.
Vec2 Rope::Item_PointOfRope(float at) const {
    if (items.empty()) return {};
    for (const auto& ref : items) {
        const RopeItem* item = ref.get();
        if (!item) continue;
        const float d = item->Distance();
        if (at <= d) {
            // Also catches a segment of zero length, so the division below never meets one.
            if (at <= 0) return item->StartPoint();
            if (at == d) return item->EndPoint();
            return item->StartPoint() + (item->EndPoint() - item->StartPoint()) * (at / d);
        }
        at -= d;
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it) return (*it)->EndPoint();
    return {};
}

} // namespace DrawRope
