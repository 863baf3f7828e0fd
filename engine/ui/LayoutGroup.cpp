/*
 * Arranges a group's active children in a row, a column or a grid, and can size the group to them.
 * ContentSize measures with padding included, Fit applies that size to the chosen axes, and
 * Arrange positions the children inside the group's rectangle, so a group that fits itself needs
 * Fit before Arrange. Positions are computed rightwards and downwards from the top left corner,
 * and Place turns them into anchored positions. Separately, a list of live groups is polled for
 * changed settings, which bump the layout epoch.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/LayoutEpoch.h"
#include "engine/core/LiveList.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

ENGINE_REGISTER_COMPONENT(LayoutGroup, engine::Component);
void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("fitWidth", &LayoutGroup::fitWidth)
        .Field("fitHeight", &LayoutGroup::fitHeight);
}

ENGINE_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup, engine::ui::LayoutGroup);
void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("controlChildWidth", &HorizontalOrVerticalLayoutGroup::controlChildWidth)
        .Field("controlChildHeight", &HorizontalOrVerticalLayoutGroup::controlChildHeight);
}

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup, engine::ui::HorizontalOrVerticalLayoutGroup);
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup, engine::ui::HorizontalOrVerticalLayoutGroup);

ENGINE_REGISTER_COMPONENT(GridLayoutGroup, engine::ui::LayoutGroup);
void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Field("rightToLeft", &GridLayoutGroup::rightToLeft);
}

namespace {

// Never freed, like the canvases' own list.
LiveList<LayoutGroup>& Groups() {
    static auto* all = new LiveList<LayoutGroup>();
    return *all;
}

} // namespace

// The slot filled in here is what the destructor uses to leave the list, so a destroyed group is
// not polled.
LayoutGroup::LayoutGroup() { Groups().Join(this, &slot_); }

LayoutGroup::~LayoutGroup() { Groups().Leave(slot_); }

// Compares each group's settings with the copy from the previous pass, which also catches a plain
// field write that notifies nobody.
void LayoutGroup::NoticeSettingChanges() {
    for (LayoutGroup* g : Groups().items()) {
        Settings now;
        g->ListSettings(now);
        // The counts must match before the bytes are compared. Comparing bits means an unchanged
        // NaN does not bump the epoch on each pass, whereas 0 turning into -0 does.
        if (now.count == g->seen_.count &&
            std::memcmp(now.values.data(), g->seen_.values.data(), now.count * sizeof(float)) == 0)
            continue;
        g->seen_ = now;
        LayoutEpoch::Bump();
    }
}

// A setting that affects layout has to be listed here or in an override; one left out could change
// without the epoch moving. The order must stay fixed, as values are compared by position.
void LayoutGroup::ListSettings(Settings& out) const {
    out.Add(padding.left);
    out.Add(padding.right);
    out.Add(padding.top);
    out.Add(padding.bottom);
    out.Add(static_cast<float>(childAlignment));
    out.Add(fitWidth ? 1.0f : 0.0f);
    out.Add(fitHeight ? 1.0f : 0.0f);
}

void HorizontalOrVerticalLayoutGroup::ListSettings(Settings& out) const {
    LayoutGroup::ListSettings(out);
    out.Add(spacing);
    out.Add(controlChildWidth ? 1.0f : 0.0f);
    out.Add(controlChildHeight ? 1.0f : 0.0f);
}

void GridLayoutGroup::ListSettings(Settings& out) const {
    LayoutGroup::ListSettings(out);
    out.Add(cellSize.x);
    out.Add(cellSize.y);
    out.Add(spacing.x);
    out.Add(spacing.y);
    out.Add(static_cast<float>(constraint));
    out.Add(static_cast<float>(constraintCount));
    out.Add(rightToLeft ? 1.0f : 0.0f);
}

// Children in hierarchy order, skipping those switched off themselves and those without a
// RectTransform. Measuring and arranging both use this list, so they agree on what counts. A
// parent's inactive state is not considered.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* c : transform()->children())
        if (c->gameObject()->activeSelf())
            if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

// The rectangle less its padding, with y pointing up, hence the bottom padding in the origin.
// Padding larger than the rectangle gives a size of 0, not a negative one.
Rect LayoutGroup::InnerRect() const {
    auto* rt = GetComponent<RectTransform>();
    Rect r = rt ? rt->rect() : Rect{};
    return {r.x + padding.left, r.y + padding.bottom, std::max(0.0f, r.width - padding.left - padding.right),
            std::max(0.0f, r.height - padding.top - padding.bottom)};
}

// Takes the child's top left corner, with y growing downwards from the group's top. Both anchors
// sit at the top left, so the size delta is the size itself. For x 10, y 20, size 100 x 40 and a
// centred pivot, the anchored position is (10 + 50, -(20 + 20)) = (60, -40).
void LayoutGroup::Place(RectTransform* child, float x, float y, float w, float h) const {
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta({w, h});
    Vec2 pivot = child->pivot();
    child->SetAnchoredPosition({x + w * pivot.x, -(y + h * (1 - pivot.y))});
}

void LayoutGroup::Fit() {
    if (!fitWidth && !fitHeight) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vec2 need = ContentSize();
    Vec2 size = rt->size();
    rt->SetSize({fitWidth ? need.x : size.x, fitHeight ? need.y : size.y});
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    Rect inner = InnerRect();
    Vec2 need = ContentSize();
    // ContentSize includes the padding and inner does not, so it is taken off again. Two children
    // 100 high with spacing 20 in an inner height of 300 leave 80 free; an alignment factor of 0.5
    // then starts the cursor at 40.
    float freeMain = vertical_ ? inner.height - (need.y - padding.top - padding.bottom)
                               : inner.width - (need.x - padding.left - padding.right);
    float along = vertical_ ? AnchorDown(childAlignment) : AnchorX(childAlignment);
    // Children that overflow begin at the leading edge and run past the far one, whatever the
    // alignment.
    float cursor = std::max(0.0f, freeMain) * along;
    for (RectTransform* k : kids) {
        Vec2 s = k->size();
        // The control flags stretch children across the layout's direction only; along it a child
        // keeps its own size.
        float w = vertical_ && controlChildWidth ? inner.width : s.x;
        float h = !vertical_ && controlChildHeight ? inner.height : s.y;
        if (!vertical_ && controlChildWidth) w = s.x;
        if (vertical_ && controlChildHeight) h = s.y;
        if (vertical_) {
            // A stretched child leaves no spare width here, so alignment then has no effect across
            // the column.
            float x = padding.left + (inner.width - w) * AnchorX(childAlignment);
            Place(k, x, padding.top + cursor, w, h);
            cursor += h + spacing;
        } else {
            float y = padding.top + (inner.height - h) * AnchorDown(childAlignment);
            Place(k, padding.left + cursor, y, w, h);
            cursor += w + spacing;
        }
    }
}

// Sizes add up along the layout and the largest counts across it: three 50 x 20 children in a row
// with spacing 10 and no padding need 170 x 20.
Vec2 HorizontalOrVerticalLayoutGroup::ContentSize() {
    float main = 0, cross = 0;
    auto kids = LayoutChildren();
    for (RectTransform* k : kids) {
        Vec2 s = k->size();
        main += vertical_ ? s.y : s.x;
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    // The test also keeps the unsigned size() - 1 from wrapping round when there are no children.
    if (kids.size() > 1) main += spacing * static_cast<float>(kids.size() - 1);
    float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    return vertical_ ? Vec2{cross + padX, main + padY} : Vec2{main + padX, cross + padY};
}

void GridLayoutGroup::GridShape(int n, int* columns, int* rows) const {
    int cols = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
    } else if (constraint == GridConstraint::FixedRowCount) {
        int r = std::max(1, constraintCount);
        // Rounds up so that all children find a place: 7 children in 3 rows give (7 + 2) / 3 = 3
        // columns.
        cols = std::max(1, (n + r - 1) / r);
    } else {
        float width = InnerRect().width;
        // One spacing is added to both sides because n cells have only n - 1 gaps: width 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small addition stops an
        // exact fit from being rounded down to one column fewer.
        cols =
            std::max(1, static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
    }
    *columns = cols;
    *rows = n == 0 ? 0 : (n + cols - 1) / cols;
}

void GridLayoutGroup::Arrange() {
    auto kids = LayoutChildren();
    int cols = 1, rows = 0;
    GridShape(static_cast<int>(kids.size()), &cols, &rows);
    Rect inner = InnerRect();
    // With fewer children than columns only the occupied ones count, so two children in a
    // five-column grid are aligned as a block of two.
    int usedCols = std::min(cols, static_cast<int>(kids.size()));
    float blockW = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    float ox = std::max(0.0f, inner.width - blockW) * AnchorX(childAlignment);
    float oy = std::max(0.0f, inner.height - blockH) * AnchorDown(childAlignment);
    for (size_t i = 0; i < kids.size(); ++i) {
        int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
        // Mirrored within the occupied columns: with three of them, column 0 becomes 2, and a
        // short last row fills from the right.
        if (rightToLeft) c = usedCols - 1 - c;
        Place(kids[i], padding.left + ox + c * (cellSize.x + spacing.x),
              padding.top + oy + r * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

// Measures the same block as Arrange and adds the padding, so an empty grid needs just its
// padding. Without a fixed row or column count, the columns follow from the group's present width,
// and the height depends on it in turn.
Vec2 GridLayoutGroup::ContentSize() {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = 1, rows = 0;
    GridShape(n, &cols, &rows);
    int usedCols = std::min(cols, n);
    return {padding.left + padding.right + usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

} // namespace engine::ui
