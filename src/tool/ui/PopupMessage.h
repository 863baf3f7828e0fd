#pragma once
// A popup with a title, a message and one or two buttons (OK; or an action such as Retry beside Home).
#include <functional>
#include <string>

#include "ui/animation/MenuBase.h"

namespace engine::ui {
class Text;
}

namespace KTool::UI {

class PopupMessage : public Tarnwick::UI::Animation::MenuBase {
public:
    ENGINE_REFLECT(PopupMessage);
    using Action = std::function<void()>;

    /// Title and message with one button that closes the popup.
    void Show(const std::string& title, const std::string& message);
    /// Title and message with two buttons; each closes the popup, then runs its action.
    void Show(const std::string& title, const std::string& message, const std::string& firstLabel,
              Action onFirst, const std::string& secondLabel, Action onSecond);
    using MenuBase::Show;
    void Hide() override;

    void OnClick_First();
    void OnClick_Second();

    const std::string& Title() const { return title; }
    const std::string& Message() const { return message; }
    /// Counts the times a popup was opened (a test looks at it).
    int ShowCount() const { return showCount; }

    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtMessage;
    engine::Ref<engine::ui::Text> txtFirst;
    engine::Ref<engine::ui::Text> txtSecond;
    /// The second button's object, hidden when there is only one.
    engine::Ref<engine::GameObject> btnSecond;

private:
    void Open(const std::string& title, const std::string& message);
    void Press(Action& action);

    std::string title, message;
    Action onFirst, onSecond;
    int showCount = 0;
};

} // namespace KTool::UI
