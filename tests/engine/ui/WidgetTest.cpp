/*
 * Drives a drop-down, an integer input field and a toggle through simulated taps and keys,
 * checking the state, the visible parts and the events they raise. The widgets are put together in
 * code from rectangles, images and texts on one canvas, and a frame is run before the first tap.
 * Positions are canvas units that equal screen pixels, with y growing upwards, so tap points
 * follow from the rectangles' centres and sizes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "UiFixtures.h"
#include "engine/platform/Input.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Input;
using engine::Vec2;
using namespace engine::ui;

class Widgets : public uitest::UiWorld {};

TEST_F(Widgets, ADropdownOpensChoosesAnOptionAndClosesOnATapElsewhere) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* rt = MakeRect("Language", canvas->gameObject(), {540, 1200}, {600, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* caption =
        MakeRect("Caption", rt->gameObject(), {300, 50}, {560, 90})->gameObject()->AddComponent<Text>();
    auto* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](const engine::EventArg& a) { chosen.push_back(a.As<int>()); });
    dropdown->SetCaptionText(caption);
    dropdown->SetOptions({"English", "العربية", "Tiếng Việt", "Русский"});
    int under = 0;
    // Spans y 900 to 1100, below the drop-down but under the place where its list opens. It counts
    // taps that get through the list, and after closing it shows whether the list still blocks
    // input.
    MakeButton("Under", canvas->gameObject(), {540, 1000}, {1000, 200}, &under);
    Frame();
    EXPECT_EQ(caption->text(), "English");

    Tap({540, 1200});
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list opens below: items of 90 units from 8 under the drop-down's bottom edge (1150 - 6).
    Tap({540, 1144 - 8 - 90 * 2 - 45}); // the third item, over the button beneath
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(caption->text(), "Tiếng Việt");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(under, 0) << "the open list took the tap";

    Tap({540, 1200});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Misses both the drop-down, which starts at x 240, and the button, which starts at y 900, so
    // closing the list is all this tap can do.
    Tap({100, 300}); // outside: closes without choosing
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(under, 0);
    Frame();
    Tap({540, 1000});
    EXPECT_EQ(under, 1) << "closed lists leave nothing behind";
}

TEST_F(Widgets, AnIntegerInputFieldTakesDigitsAtItsCaret) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* rt = MakeRect("Coins", canvas->gameObject(), {540, 960}, {600, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* label =
        MakeRect("Text", rt->gameObject(), {300, 50}, {560, 90})->gameObject()->AddComponent<Text>();
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetContentType(ContentType::IntegerNumber);
    // The limit counts the minus sign too, and the last step below runs into it.
    field->SetCharacterLimit(6);
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const engine::EventArg& a) { ended.push_back(a.s); });
    Frame();

    Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), rt->gameObject());
    struct Step {
        const char* typed;
        int key;
        const char* text;
        int caret;
    };
    // The field carries over from step to step. The letter in "-12a3" is dropped, and a second
    // minus at the end is refused. Left moves the caret to 3, so the 9 lands before the 3, and
    // Backspace takes it out again. Home and Delete remove the minus, leaving "123". Of "4567"
    // only three digits fit under the limit of 6, giving "456123" with the caret behind the 6.
    for (const Step& s :
         {Step{"-12a3", 0, "-123", 4}, Step{"-", 0, "-123", 4}, Step{"", SDLK_LEFT, "-123", 3},
          Step{"9", 0, "-1293", 4}, Step{"", SDLK_BACKSPACE, "-123", 3}, Step{"", SDLK_HOME, "-123", 0},
          Step{"", SDLK_DELETE, "123", 0}, Step{"4567", 0, "456123", 3}}) {
        // An empty string or a key of 0 means that the step sends no such input.
        if (*s.typed) Input::Text(s.typed);
        if (s.key) Input::KeyDown(s.key);
        Frame();
        // Released after the frame, so the widget sees the key go down once and the next step
        // starts with it up.
        if (s.key) Input::KeyUp(s.key);
        EXPECT_EQ(field->text(), s.text) << "after " << s.typed << " / key " << s.key;
        EXPECT_EQ(field->caretPosition(), s.caret) << "after " << s.typed << " / key " << s.key;
    }
    EXPECT_EQ(label->text(), "456123");
    ASSERT_NE(field->caretImage(), nullptr);

    Input::KeyDown(SDLK_RETURN);
    Frame();
    Input::KeyUp(SDLK_RETURN);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"456123"});
    Input::Text("7");
    Frame();
    EXPECT_EQ(field->text(), "456123") << "typing goes nowhere once the edit ended";

    // A tap elsewhere ends an edit too.
    Tap({540, 960});
    EXPECT_TRUE(field->isFocused());
    Tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    // The second edit changed nothing, yet leaving the field still raises onEndEdit.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Widgets, AToggleFlipsOnTapAndShowsItsCheck) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    RectTransform* rt = MakeRect("Music", canvas->gameObject(), {540, 960}, {100, 100});
    rt->gameObject()->AddComponent<Image>();
    auto* check =
        MakeRect("Check", rt->gameObject(), {50, 50}, {80, 80})->gameObject()->AddComponent<Image>();
    // The check mark covers the middle of the toggle, where the taps land. Taking it out of hit
    // testing leaves the tap to the toggle's own image.
    check->SetRaycastTarget(false);
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](const engine::EventArg& a) { seen.push_back(a.As<bool>()); });
    toggle->SetGraphic(check);
    Frame();
    Tap({540, 960});
    // The toggle starts switched on, so the first tap turns it off and hides the check.
    EXPECT_FALSE(check->enabled());
    Tap({540, 960});
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle->isOn());
}

} // namespace
