#pragma once
// Places the children of a rectangle in a row, a column or a grid, and can size the rectangle to fit
// them (lists and grids inside scroll views).
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class RectTransform;

/// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    ENGINE_REFLECT(RectOffset);
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    ENGINE_REFLECT(LayoutGroup);
    LayoutGroup();
    ~LayoutGroup() override;
    LayoutGroup(const LayoutGroup&) = delete;
    LayoutGroup& operator=(const LayoutGroup&) = delete;

    /// The settings are plain fields: a layout about to skip its work first counts any group's changed
    /// settings in LayoutEpoch.
    static void NoticeSettingChanges();

    RectOffset padding;
    /// Where the block of children sits when the rectangle is larger than they need.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Resize this rectangle to its content along x / y.
    bool fitWidth = false;
    bool fitHeight = false;

    /// Places the active children; the layout pass calls it before laying out the children themselves.
    virtual void Arrange() = 0;
    /// The size the children need, padding included.
    virtual Vec2 ContentSize() = 0;
    /// Applies fitWidth / fitHeight.
    void Fit();

protected:
    struct Settings {
        std::array<float, 16> values{};
        size_t count = 0;
        void Add(float v) { values[count++] = v; }
    };
    /// Every setting as a number (a derived group adds its own after these).
    virtual void ListSettings(Settings& out) const;

    std::vector<RectTransform*> LayoutChildren() const;
    /// Puts a child at x, y measured from this rectangle's top-left corner (y downwards), sized w × h.
    void Place(RectTransform* child, float x, float y, float w, float h) const;
    Rect InnerRect() const;

private:
    Settings seen_;
    size_t slot_ = 0;
};

/// Children in a column (vertical) or a row, spaced apart.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    ENGINE_REFLECT(HorizontalOrVerticalLayoutGroup);
    float spacing = 0;
    /// Stretch children across the group (their width in a column, their height in a row).
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    void Arrange() override;
    Vec2 ContentSize() override;
    void ListSettings(Settings& out) const override;

    explicit HorizontalOrVerticalLayoutGroup(bool vertical = true) : vertical_(vertical) {}

private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENGINE_ENUM_NAMES(GridConstraint, {"Flexible", GridConstraint::Flexible},
                  {"FixedColumnCount", GridConstraint::FixedColumnCount},
                  {"FixedRowCount", GridConstraint::FixedRowCount})

/// Children in cells of one size, row by row from the top-left (top-right when rightToLeft).
class GridLayoutGroup : public LayoutGroup {
public:
    ENGINE_REFLECT(GridLayoutGroup);
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    /// Rows fill from the right, as right-to-left readers expect.
    bool rightToLeft = false;

    void Arrange() override;
    Vec2 ContentSize() override;
    void ListSettings(Settings& out) const override;
    /// Columns and rows for n children in the current width.
    void GridShape(int n, int* columns, int* rows) const;
};

} // namespace engine::ui
