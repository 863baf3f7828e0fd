/*
 * Checks where rectangles end up against positions worked out by hand. Most tests build a small
 * tree under a canvas, set the global screen size, call UpdateLayout and compare world corners in
 * screen pixels. The last two start the pass at a rectangle without a canvas, through ApplyLayout,
 * and compare local positions. The scale factor's formula is tested by itself, without a world.
 * The screen size must be set before the layout pass, and it outlives a test unless the fixture
 * puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixtures.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;
using engine::ui::RectTransform;
using uitest::ExpectLaidOut;

// A named screen size for the tables below. It shares its name with the engine's class, which is
// why that one is written engine::Screen throughout.
struct Screen {
    const char* name;
    Vec2 size;
};

class Layout : public ::testing::Test {
protected:
    // The screen size is global state; without this the next test would start with the last size
    // set here.
    void TearDown() override { engine::Screen::SetSize(540, 960); }
    // The size is added to the span between the anchors. With equal anchors it is the plain size;
    // with anchors 0 to 1 in a parent 400 wide, -20 gives 380. The position is that of the pivot,
    // measured from the anchors.
    RectTransform* Child(engine::GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                         Vec2 size) {
        auto* g = world.CreateGameObject("Child", parent->transform());
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    engine::World world;
};

void ExpectCorner(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST(CanvasScaler, FactorBlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float factor;
    };
    // The factor is the width ratio to the power 1 - match times the height ratio to the power
    // match. At 0.5 that is the geometric mean: 1536 x 2048 has ratios of about 1.422 and 1.067
    // and gives 1.232, where a plain average would give 1.244.
    for (const Case& c : {Case{{1080, 1920}, 0.0f, 1.0f}, Case{{540, 960}, 0.5f, 0.5f},
                          Case{{1080, 2340}, 0.0f, 1.0f}, Case{{1080, 2340}, 1.0f, 2340.0f / 1920.0f},
                          Case{{1536, 2048}, 0.5f, std::sqrt((1536.0f / 1080) * (2048.0f / 1920))}}) {
        EXPECT_NEAR(engine::ui::CanvasScaler::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.factor,
                    1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// One tree is laid out again for each screen without being rebuilt, so anything kept from the
// previous size would show up as a wrong corner.
TEST_F(Layout, AnchorsHoldOnEveryAspect) {
    auto* canvasObject = world.CreateGameObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetMatchWidthOrHeight(0.0f); // match width: the canvas is always 1080 units wide
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    // Stretched across the width and hung from the top edge by its pivot, so it is as wide as the
    // canvas and 200 units high.
    RectTransform* topBar = Child(canvasObject, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
    RectTransform* corner = Child(canvasObject, {1, 0}, {1, 0}, {1, 0}, {-50, 50}, {100, 100});
    RectTransform* centre = Child(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    RectTransform* inner = Child(centre->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});

    for (const Screen& s : {Screen{"9:16", {1080, 1920}}, Screen{"9:19.5", {1080, 2340}},
                            Screen{"3:4", {1536, 2048}}, Screen{"small 9:16", {540, 960}}}) {
        SCOPED_TRACE(s.name);
        engine::Screen::SetSize(static_cast<int>(s.size.x), static_cast<int>(s.size.y));
        canvas->UpdateLayout();
        // Screen pixels per canvas unit. At match 0 the width alone decides it: 1536 / 1080 is
        // about 1.42, whatever the height.
        const float k = s.size.x / 1080.0f;
        EXPECT_NEAR(canvas->scaleFactor(), k, 1e-5f);
        // Corners come in the order bottom-left, top-left, top-right, bottom-right.
        Vec2 c[4];
        topBar->GetWorldCorners(c);
        ExpectCorner(c[1], {0, s.size.y}, "top bar top-left");
        ExpectCorner(c[3], {s.size.x, s.size.y - 200 * k}, "top bar bottom-right");
        corner->GetWorldCorners(c);
        ExpectCorner(c[3], {s.size.x - 50 * k, 50 * k}, "corner bottom-right");
        // The margin of 50 plus the size of 100 puts the far corner 150 units from the screen's
        // edges.
        ExpectCorner(c[1], {s.size.x - 150 * k, 150 * k}, "corner top-left");
        centre->GetWorldCorners(c);
        ExpectCorner(c[0], {s.size.x / 2 - 200 * k, s.size.y / 2 - 150 * k}, "centre bottom-left");
        inner->GetWorldCorners(c);
        // The inner rectangle is 400 - 20 by 300 - 20, so its half size is 190 x 140 around the
        // screen's centre.
        ExpectCorner(c[2], {s.size.x / 2 + 190 * k, s.size.y / 2 + 140 * k}, "inner top-right");
        EXPECT_TRUE(inner->ContainsWorldPoint({s.size.x / 2, s.size.y / 2}));
        // 195 units off the centre lies between the inner half width of 190 and its parent's 200,
        // so testing against the parent's rectangle would wrongly report a hit.
        EXPECT_FALSE(inner->ContainsWorldPoint({s.size.x / 2 + 195 * k, s.size.y / 2}));
    }
}

// There is no scaler here, so a canvas unit is one pixel and the offsets below can be read as
// pixels.
TEST_F(Layout, RotatedAndScaledRectanglesHitTestInTheirOwnFrame) {
    auto* canvasObject = world.CreateGameObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    engine::Screen::SetSize(1080, 1920);
    RectTransform* bar = Child(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    bar->transform()->SetLocalRotation(90);
    bar->transform()->SetLocalScale({2, 1, 1});
    canvas->UpdateLayout();
    // The long half side is 200 doubled to 400, so 390 up is inside. Without the rotation the bar
    // would reach only 20 up.
    EXPECT_TRUE(bar->ContainsWorldPoint({540, 960 + 390})); // along its long side, now vertical and doubled
    // The short half side is 20, so 30 to the right is outside. An unrotated bar would contain
    // this point.
    EXPECT_FALSE(bar->ContainsWorldPoint({540 + 30, 960})); // beyond its short side
}

TEST_F(Layout, HeightMatchKeepsVerticalMarginsOnTallScreens) {
    auto* canvasObject = world.CreateGameObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetMatchWidthOrHeight(1.0f); // match height: the canvas is always 1920 units tall
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    // The size of -80 leaves 40 units on either side, and a height of 160 standing 40 above the
    // edge puts the top at 200.
    RectTransform* bottomBar = Child(canvasObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-80, 160});
    for (const Screen& s :
         {Screen{"9:16", {1080, 1920}}, Screen{"9:19.5", {1080, 2340}}, Screen{"3:4", {1536, 2048}}}) {
        SCOPED_TRACE(s.name);
        engine::Screen::SetSize(static_cast<int>(s.size.x), static_cast<int>(s.size.y));
        canvas->UpdateLayout();
        const float k = s.size.y / 1920.0f;
        // With height matched the canvas keeps its 1920 units and its width varies: 3:4 has a
        // factor of about 1.067 and is 1440 units wide.
        EXPECT_NEAR(canvas->rectTransform()->size().y, 1920.0f, 0.01f);
        Vec2 c[4];
        bottomBar->GetWorldCorners(c);
        ExpectCorner(c[0], {40 * k, 40 * k}, "bottom bar bottom-left");
        ExpectCorner(c[2], {s.size.x - 40 * k, 200 * k}, "bottom bar top-right");
    }
}

TEST_F(Layout, GridPlacesCellsRowByRowAndFitsItsHeight) {
    engine::Screen::SetSize(1080, 1920);
    auto* canvasObject = world.CreateGameObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    // Starts only 10 high, so the height checked below can come only from the group fitting it to
    // its rows.
    RectTransform* grid = Child(canvasObject, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    auto* group = grid->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    group->cellSize = {300, 200};
    group->spacing = {30, 20};
    group->padding = {15, 15, 10, 10};
    group->fitHeight = true;
    std::vector<RectTransform*> cells;
    // The cells start 1 x 1 and anchored at the centre, so the group has to supply both their size
    // and their place.
    for (int i = 0; i < 7; ++i)
        cells.push_back(Child(grid->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1, 1}));
    canvas->UpdateLayout();
    // 1080 wide less padding takes three 300-unit columns with 30 between; seven cells make three rows.
    EXPECT_NEAR(grid->size().y, 10 + 3 * 200 + 2 * 20 + 10, 0.01f);
    Vec2 c[4];
    // Index 4 is row 1, column 1: one step of 300 + 30 to the right and one of 200 + 20 down from
    // the padding.
    cells[4]->GetWorldCorners(c);
    ExpectCorner(c[1], {15 + 330, 1920 - 10 - 220}, "fifth cell top-left");
    // Index 6 opens the third row: column 0, two steps of 220 down.
    cells[6]->GetWorldCorners(c);
    ExpectCorner(c[1], {15, 1920 - 10 - 440}, "seventh cell top-left");
}

TEST_F(Layout, ARightToLeftGridFillsItsRowsFromTheRight) {
    engine::Screen::SetSize(1080, 1920);
    auto* canvasObject = world.CreateGameObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    RectTransform* grid = Child(canvasObject, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10});
    auto* group = grid->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    group->cellSize = {300, 200};
    group->spacing = {30, 20};
    group->padding = {15, 15, 10, 10};
    group->rightToLeft = true;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(Child(grid->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1, 1}));
    canvas->UpdateLayout();
    Vec2 c[4];
    cells[0]->GetWorldCorners(c);
    // The three column slots start at 15, 345 and 675, as in a left-to-right grid; just the order
    // of filling is turned round. The 90 units that the columns leave free stay at the right, so
    // the first cell is not flush with the padding there.
    ExpectCorner(c[1], {15 + 660, 1920 - 10}, "first cell at the right");
    cells[2]->GetWorldCorners(c);
    ExpectCorner(c[1], {15, 1920 - 10}, "third cell at the left");
    // A lone cell in the last row takes the rightmost slot, not the leftmost.
    cells[6]->GetWorldCorners(c);
    ExpectCorner(c[1], {15 + 660, 1920 - 10 - 440}, "the short last row starts at the right");
}

// Compares the result of one pass over a mixed tree with what each rectangle works out for itself.
// The tree combines stretched, fixed and nested rectangles with both kinds of group, so a shortcut
// in the pass that holds for one kind alone is caught.
TEST_F(Layout, ALaidOutTreeMatchesEachRectanglesOwnAnswer) {
    // The pass starts below a rectangle of its own size, so the start's parent rectangle is not empty.
    auto* frame = world.CreateGameObject("Frame");
    auto* frameRect = frame->AddComponent<RectTransform>();
    frameRect->SetSizeDelta({900, 700});
    // An uneven pivot shifts the frame's rectangle away from its own origin, so code that assumes
    // a centred parent gives a wrong place.
    frameRect->SetPivot({0.25f, 0.75f});
    RectTransform* panel = Child(frame, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    panel->Stretch(10);
    RectTransform* corner = Child(panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {}, {50, 50});
    // Anchors, pivot, position and size all differ between x and y, so mixing up the axes or
    // leaving out a term changes the result.
    RectTransform* inset =
        Child(panel->gameObject(), {0.1f, 0.2f}, {0.7f, 0.9f}, {0.3f, 0.6f}, {7, -3}, {-12, 4});
    Child(inset->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {1, 2}, {-6, -6});
    RectTransform* column = Child(panel->gameObject(), {0, 0}, {0.5f, 1}, {0, 1}, {5, -5}, {-10, -10});
    auto* vertical = column->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
    vertical->spacing = 8;
    vertical->padding = {4, 6, 10, 2};
    // Rows of 30, 40 and 50 units make the position of a row depend on the heights of those before
    // it.
    for (int i = 0; i < 3; ++i) {
        RectTransform* row = Child(column->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                   {120, 30.0f + 10.0f * static_cast<float>(i)});
        Child(row->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-4, -4});
    }
    RectTransform* grid = Child(panel->gameObject(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* cells = grid->gameObject()->AddComponent<engine::ui::GridLayoutGroup>();
    cells->cellSize = {90, 60};
    cells->spacing = {5, 5};
    for (int i = 0; i < 5; ++i) {
        RectTransform* cell = Child(grid->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1, 1});
        Child(cell->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -2}, {0, 12});
    }
    // Positions left from an earlier layout must all be written again.
    std::vector<engine::Transform*> all{panel->transform()};
    // Collects the tree level by level. The list grows while it is walked, so the outer loop uses
    // an index; an iterator would be invalidated by push_back.
    for (size_t i = 0; i < all.size(); ++i)
        for (engine::Transform* c : all[i]->children()) all.push_back(c);
    // An arbitrary place that fits none of the rectangles: one that the pass leaves out keeps it
    // and fails the comparison.
    for (engine::Transform* t : all) t->SetLocalPosition({123, -45, 0});

    panel->ApplyLayout();
    ExpectLaidOut(panel);
    // The frame less 10 on each side (880 x 680), the pivot at its centre.
    EXPECT_EQ(corner->transform()->localPosition().x, 440.0f);
    EXPECT_EQ(corner->transform()->localPosition().y, 340.0f);
}

TEST_F(Layout, AStartWithoutAParentRectangleLaysOutInItsOwnSize) {
    auto* root = world.CreateGameObject("Root");
    auto* rootRect = root->AddComponent<RectTransform>();
    rootRect->SetSizeDelta({400, 200});
    // With no rectangle above it, the start has nothing to be anchored to, so the pass must leave
    // this position alone.
    rootRect->transform()->SetLocalPosition({31, 17, 0});
    RectTransform* child = Child(root, {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10});
    RectTransform* stretched = Child(root, {0, 0}, {1, 1}, {1, 1}, {}, {-20, -40});
    rootRect->ApplyLayout();
    ExpectLaidOut(rootRect);
    EXPECT_EQ(root->transform()->localPosition().x, 31.0f); // a root keeps its place
    EXPECT_EQ(root->transform()->localPosition().y, 17.0f);
    // The root's origin is at its centre, so its bottom-left corner is (-200, -100); the offset of
    // 5 each way gives (-195, -95).
    EXPECT_EQ(child->transform()->localPosition().x, -195.0f);
    EXPECT_EQ(child->transform()->localPosition().y, -95.0f);
    // The pivot (1, 1) of a stretched rectangle is placed from the top-right anchor, here (200,
    // 100). The negative size shrinks it away from that point without moving the pivot.
    EXPECT_EQ(stretched->transform()->localPosition().x, 200.0f);
    EXPECT_EQ(stretched->transform()->localPosition().y, 100.0f);
}

} // namespace
