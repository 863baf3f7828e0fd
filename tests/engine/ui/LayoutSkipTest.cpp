// A canvas skips its layout pass while nothing the pass reads has changed. Every test of this program
// checks each skip by working the layout out anyway: one that would have moved anything fails the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixtures.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Vec2;
using engine::ui::RectTransform;
using uitest::ExpectLaidOut;

// The initialiser runs before main, so the callback is in place before the first test starts. The
// constant's value is not read; it exists to make the call happen. A failure added in the callback
// counts against the test running at that moment.
const bool checkingSkippedLayouts = [] {
    engine::ui::Canvas::ReportStaleLayouts([](const std::string& canvas) {
        ADD_FAILURE() << "the layout of canvas " << canvas
                      << " was to be skipped, yet working it out changed it";
    });
    return true;
}();

// Members are public because the change functions below are plain lambdas that reach into the
// fixture from outside. The using declaration opens MakeRect to them for the same reason.
class LayoutSkip : public uitest::UiWorld {
public:
    using uitest::UiWorld::MakeRect;
    void SetUp() override {
        UiWorld::SetUp();
        canvas = MakeCanvas("Canvas", 0);
        column = MakeRect("Column", canvas->gameObject(), {300, 900}, {400, 1200});
        group = column->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
        group->spacing = 10;
        for (const char* name : {"A", "B", "C"})
            rows.push_back(MakeRect(name, column->gameObject(), {}, {200, 80}));
        // An object under row A without a rectangle, kept as a GameObject because a later change
        // swaps its transform for a RectTransform.
        plain = world.CreateGameObject("Plain", rows[0]->transform());
        other = MakeRect("Other", canvas->gameObject(), {800, 300}, {100, 100});
        // Lets the passes caused by building the tree finish, so that the counts below start from
        // a settled layout.
        Frame(3);
    }
    /// Passes a frame needed; the layout must then be as a full pass leaves it.
    long PassesIn(int frames) {
        // The counter is static and keeps running across tests, so the difference is what counts.
        // It is read again after ExpectLaidOut, which therefore must not add needed passes itself.
        const long before = engine::ui::Canvas::NeededLayoutPasses();
        Frame(frames);
        ExpectLaidOut(canvas->rectTransform());
        return engine::ui::Canvas::NeededLayoutPasses() - before;
    }

    engine::ui::Canvas* canvas = nullptr;
    RectTransform* column = nullptr;
    engine::ui::VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
    engine::GameObject* plain = nullptr;
    RectTransform* other = nullptr;
};

TEST_F(LayoutSkip, ASettledLayoutIsNotWorkedOutAgain) {
    // Taken by value before the frames run, so the comparison is with the old position.
    const Vec2 b = Vec2(rows[1]->transform()->localPosition());
    EXPECT_EQ(PassesIn(5), 0);
    EXPECT_EQ(Vec2(rows[1]->transform()->localPosition()), b);
}

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
struct Change {
    const char* name;
    std::function<void(LayoutSkip&)> make;
};

class LayoutSkipChange : public LayoutSkip, public ::testing::WithParamInterface<Change> {};

TEST_P(LayoutSkipChange, IsLaidOutAgain) {
    GetParam().make(*this);
    // How many passes a change costs is left open; at least one must run, and none once it has
    // been absorbed.
    EXPECT_GT(PassesIn(2), 0);
    EXPECT_EQ(PassesIn(3), 0) << "settles again";
}

// The changes take different routes to the layout: setters, a transform moved directly, a public
// field written without any call (spacing), changes to the hierarchy, and the global screen size.
// A new input to the layout needs an entry here, or a skip that overlooks it may go unnoticed.
const Change changes[] = {
    {"AnchoredPositionSet",
     [](LayoutSkip& t) {
         t.other->SetAnchoredPosition({500, 500});
     }},
    {"SizeSet",
     [](LayoutSkip& t) {
         t.rows[0]->SetSizeDelta({200, 300});
     }},
    {"MovedByCode",
     [](LayoutSkip& t) {
         // Goes past the anchored position and writes the transform itself, so watching the
         // rectangle's own setters would miss it.
         t.other->transform()->SetLocalPosition({1, 2, 0});
     }},
    {"GroupSettingChanged", [](LayoutSkip& t) { t.group->spacing = 55; }},
    {"GroupDisabled", [](LayoutSkip& t) { t.group->SetEnabled(false); }},
    {"ChildHidden", [](LayoutSkip& t) { t.rows[0]->gameObject()->SetActive(false); }},
    {"ChildAdded",
     [](LayoutSkip& t) {
         t.MakeRect("D", t.column->gameObject(), {}, {200, 40});
     }},
    {"RectangleAddedToAPlainChild",
     [](LayoutSkip& t) {
         t.plain->AddComponent<RectTransform>()->SetAnchoredPosition({30, 30});
     }},
    {"Reparented", [](LayoutSkip& t) { t.other->transform()->SetParent(t.column->transform(), false); }},
    {"SiblingsReordered", [](LayoutSkip& t) { t.rows[2]->transform()->SetAsFirstSibling(); }},
    {"ChildDestroyed", [](LayoutSkip& t) { engine::Destroy(t.rows[1]->gameObject()); }},
    {"GroupDestroyed", [](LayoutSkip& t) { engine::Destroy(t.group); }},
    {"ScreenResized", [](LayoutSkip&) { engine::Screen::SetSize(720, 1280); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, LayoutSkipChange, ::testing::ValuesIn(changes),
                         [](const ::testing::TestParamInfo<Change>& info) { return info.param.name; });

} // namespace
